#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "Depends/Utils/DecorateConfigData.h"
#include "kiln/math/Size.h"
#include "kiln/math/Vec2.h"
#include "kiln/node/Layer.h"
#include "kiln/ui/TableViewDataSource.h"
#include "kiln/ui/TableViewDelegate.h"
#include "kiln/ui/Widget.h"

class ExpandScrollView;
class ItemCell;

namespace kiln {
class Ref;
class Sprite;
namespace ui {
class ScrollView;
class TableView;
class TableViewCell;
}  // namespace ui
}  // namespace kiln

// The strip of a category's items: one ItemCell per item, tagged and
// pictured with its item number (beginIndex + position), the odd positions
// sparkling. The owner sets the picture names, the category and the
// callbacks, then calls setDirection and reloadData.
//
// List mode lays the cells out in a scroll view that tells a tap from a
// scroll and swallows the touches it claims (the screen's touch layer lies
// under it). Table mode puts them in rows of the engine's table view.
//
// A cell is chosen when a touch that began on its icon ends, unless that
// touch scrolled the strip more than 15 points or neither probe point of the
// cell (at its icon's right edge, 0.3 of its height above and below the
// centre) lies inside the strip; the last case is logged and ignored.
class ItemScrollView : public kiln::Layer,
                       public kiln::ui::TableViewDataSource,
                       public kiln::ui::TableViewDelegate {
public:
    // Any value but HORIZONTAL lays the items out top to bottom.
    enum Direction { VERTICAL = 0, HORIZONTAL = 1 };
    // (item number, a copy of the category record).
    using SelectCallback = std::function<void(int, DecorateConfigData)>;
    using OkCallback = std::function<void()>;

    static ItemScrollView* createWithSize(const kiln::Size& size, bool tableMode);
    virtual bool init(const kiln::Size& size, bool tableMode);

    // The table view's questions and news (table mode).
    kiln::Size tableCellSizeForIndex(kiln::ui::TableView* table, size_t idx) override;
    virtual kiln::Size cellSizeForTable(kiln::ui::TableView* table);
    kiln::ui::TableViewCell* tableCellAtIndex(kiln::ui::TableView* table, size_t idx) override;
    size_t numberOfCellsInTableView(kiln::ui::TableView* table) override;
    void tableCellTouched(kiln::ui::TableView* table, kiln::ui::TableViewCell* cell) override;

    void setDirection(Direction value);
    void setMargin(float value) { margin = value; }
    // Rebuilds the items from categoryData and the picture names; nothing is
    // selected afterwards.
    void reloadData();
    // Shows or hides the selected cell's highlight.
    void setSelected(bool selected);
    // The selected cell's position in world space, or (0, 0).
    kiln::Vec2 getWorldItemPos();

    // Paging, for "up", "down" and "ok" buttons of an owner.
    void _onButtonCallback(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);
    void scrollToPre();
    void scrollToNext();
    int getPercent();

    SelectCallback selectCallback;
    OkCallback okCallback;
    std::string cellBackgroundName;
    std::string cellSelectedName;
    std::string cellOverlayName;
    // Icon n is iconPrefix + n + ".png".
    std::string iconPrefix;
    std::string frameName;
    DecorateConfigData categoryData;

    bool isTableMode() const { return tableMode; }
    ExpandScrollView* getListView() const { return listView; }
    kiln::ui::TableView* getTableView() const { return tableView; }
    ItemCell* getSelectedCell() const { return selectedCell; }
    kiln::Sprite* getListFrame() const { return listFrame; }
    Direction getDirection() const { return direction; }

protected:
    ItemScrollView() = default;

    // The view that scrolls, in either mode.
    kiln::ui::ScrollView* scrollingView() const;
    ItemCell* makeCell(int position);
    // The selection handler of every cell.
    void _onCellSelected(ItemCell* cell);

    kiln::ui::TableView* tableView = nullptr;  // children, one of them
    ExpandScrollView* listView = nullptr;
    bool tableMode = false;
    int scrollPercent = 0;
    Direction direction = VERTICAL;
    kiln::Sprite* listFrame = nullptr;  // a child, once built
    float margin = 0;
    ItemCell* selectedCell = nullptr;  // not owned
};
