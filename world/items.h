// Items, drop actions and collectibles.
#pragma once

void LoadCollectibleImages();
