// Effects and emitters.
#pragma once

void ResolveEffectImages();
