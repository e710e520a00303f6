#pragma once
#include "kiln/base/RefPtr.h"
#include "kiln/image/Texture2D.h"
#include "kiln/render/BlendFunc.h"
#include "kiln/render/QuadVertex.h"

namespace kiln {

// One recorded drawing step. Renderer builds them; a back end draws them.
struct RenderCommand {
    enum class Type : uint8_t {
        Quad,          // a textured (texture set) or solid (no texture) quad
        BeginStencil,  // the following quads write the stencil of a new clip
        EndStencil,    // the following quads are content of that clip
        PopClip,       // ends the innermost clip
    };

    Type type = Type::Quad;
    // Corners in the order bottom-left, bottom-right, top-left, top-right.
    QuadVertex corners[4];
    RefPtr<Texture2D> texture;
    BlendFunc blend = BlendFunc::NORMAL;
    // BeginStencil: a stencil pixel counts where the drawn alpha is above
    // this share of full (0.5 -> alpha 128 and up); 1 or more counts every
    // covered pixel whatever its alpha.
    float alphaThreshold = 1.0f;
    // BeginStencil: content shows where the stencil does NOT count.
    bool inverted = false;
};

}  // namespace kiln
