/*
 * Hands out the installed links, borrowed and not owned, or a static default.
 */
#include "world/island_links.h"

namespace {
CIslandLinks gDefaultLinks;
CIslandLinks* gLinks = &gDefaultLinks;
} // namespace

CIslandLinks& GetIslandLinks() {
    return *gLinks;
}

void SetIslandLinks(CIslandLinks* links) {
    gLinks = links ? links : &gDefaultLinks;
}
