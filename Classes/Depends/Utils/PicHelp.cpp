#include "Depends/Utils/PicHelp.h"

#include "kiln/base/Log.h"
#include "kiln/image/Image.h"
#include "kiln/image/ImageColumnScan.h"
#include "kiln/sprite/RenderTexture.h"

using namespace kiln;

namespace {

// Alpha above this counts as part of the picture.
constexpr uint8_t kOpaqueAlpha = 150;

}  // namespace

void PicHelp::caluteImage(RenderTexture* texture, std::vector<int>& tops, std::vector<int>& bottoms)
{
    tops.clear();
    bottoms.clear();
    if (!texture) {
        log("PicHelp::caluteImage: no texture to measure");
        return;
    }
    // Upright, so that row 0 is the top row the scan starts from.
    Image* image = texture->newImage(true);
    if (!image) {
        log("PicHelp::caluteImage: no memory for the image");
        return;
    }
    ImageColumnScan::scan(image, tops, bottoms, kOpaqueAlpha);
    image->release();
}
