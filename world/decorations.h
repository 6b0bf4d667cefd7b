// Island decorations and waves.
#pragma once

void RebuildDecorations();
