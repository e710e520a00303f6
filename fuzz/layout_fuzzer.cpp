// The layout reader (our JSON format, docs/layout-format.md): the node tree
// it builds, laid out by percent positions and searched by name paths as the
// oven screen does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "kiln/layout/LayoutReader.h"
#include "kiln/node/Node.h"
#include "kiln/ui/Helper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (kiln::Node* root = kiln::LayoutReader::loadSceneFromString(text, "fuzz.csb")) {
        kiln::ui::Helper::doLayout(root);
        for (const kiln::Node* child : root->getChildren())
            kiln::LayoutReader::findChild(root, child->getName() + "/" + child->getName());
        kiln::LayoutReader::findChild(root, "");
        kiln::LayoutReader::findChild(root, "/");
    }
    fuzz::FuzzEnvironment::endInput();
    return 0;
}
