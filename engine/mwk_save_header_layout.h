// The saved file's header (12 bytes), described once: the tag, the clock origin and the size of
// the payload that follows.
#pragma once

#include "engine/mwk_record_layout.h"
#include "engine/mwk_saved_file.h"

// The tag and the size are compared with what the reader expects, not with fixed rules.
inline constexpr auto kSaveHeaderLayout = [] {
    using H = mwkSaveHeader;
    return mwk_record::MakeLayout<H, kSaveHeaderSize>(MWK_FIELD(H, 0, tag), MWK_FIELD(H, 4, origin),
                                                      MWK_FIELD(H, 8, size));
}();
MWK_CHECK_LAYOUT(kSaveHeaderLayout);
