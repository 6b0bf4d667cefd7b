// The collections (scene 17): the four collections of twelve pieces in their places; the
// piece under the mouse, owned or missing, is described with its rarity's count.
#pragma once

#include <cstdint>

#include "engine/mwk_scene_instance.h"
#include "engine/mwk_types.h"

class mwkTextField;

struct CollectionPiecePlace {
    int32_t picture;
    int32_t x, y;
    int32_t item;
};

class CCollectionsScene : public mwkSingleScene<CCollectionsScene> {
public:
    static constexpr int32_t kPieces = 48;
    static constexpr int32_t kDoneId = 0;

    CCollectionsScene();
    ~CCollectionsScene() override;

    bool OnMouse(int32_t kind, int32_t x, int32_t y) override;
    bool OnKey(int32_t kind, int32_t code, int32_t character) override;
    bool OnSystem(int32_t kind, int32_t value) override;
    void Draw() override;
    void Update() override;
    void OnActiveChanged(bool active) override;

    static const CollectionPiecePlace& Place(int32_t row);
    int32_t GetHoveredPiece() const { return hovered_; }
    // The count labels in the order fish scales, research lab, mausoleum, wind flutes.
    mwkTextField* GetCountLabel(int32_t collection) const { return counts_[collection]; }

private:
    int32_t hovered_ = -1;
    mwkTextField* description_ = nullptr;
    mwkTextField* counts_[4] = {};
};

CCollectionsScene* GetCollectionsScene();
