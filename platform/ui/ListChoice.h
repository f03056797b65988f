#pragma once

#include <QAbstractItemView>
#include <QMouseEvent>

#include <functional>

namespace ui {

// How the list boxes report a choice. Click is raised whenever an item
// becomes selected: by the user (mouse or keys, also when the item pressed is
// the one already selected) and by code setting ListIndex, even to the index
// already selected. Setting ListIndex to -1 clears the selection and raises
// nothing; neither does changing the items. A list box keeps one and hands
// it its events.
//
// A choice made by input is raised once the view has handled that input
// whole, never from inside Qt's own press or key handling: the view sets the
// current item first and selects it afterwards, so a handler that put the
// highlight back from inside (a draw that failed) would be undone by the
// selection that follows, leaving one line highlighted and another current.
class ListChoice {
public:
    ListChoice(QAbstractItemView& view, std::function<void()> click);
    // Follows the view's current item; call once the view has its model.
    void follow();
    int index() const; // -1 when nothing is selected
    // ListIndex = index of `count` items; out of range throws std::out_of_range.
    void select(int index, int count);
    // The same, raising no Click: the highlight put back where the window's
    // content is.
    void selectQuietly(int index, int count);
    // Runs a change of the items (clearing, removing) that raises no Click.
    template <typename F>
    void quietly(F&& change)
    {
        const Quiet quiet(m_byCode);
        change();
    }
    // Delivers an event of the view (from event() and viewportEvent()):
    // `deliver` runs the view's own handling. A choice the event made is
    // raised after it, once the outermost event being delivered has been
    // handled.
    template <typename F>
    bool input(F&& deliver)
    {
        bool handled = false;
        {
            const Delivering delivering(m_inInput);
            handled = deliver();
        }
        if (m_inInput == 0)
            raiseChosen();
        return handled;
    }
    // From mousePressEvent: `before` is index() before the view handled it.
    void pressed(const QMouseEvent& event, int before);
    // From mouseDoubleClickEvent: a double click on an item.
    bool doubleClicked(const QMouseEvent& event) const;

private:
    struct Quiet {
        explicit Quiet(bool& flag) : m_flag(flag) { m_flag = true; }
        ~Quiet() { m_flag = false; }
        bool& m_flag;
    };
    struct Delivering {
        explicit Delivering(int& depth) : m_depth(depth) { ++m_depth; }
        ~Delivering() { --m_depth; }
        int& m_depth;
    };
    void chosen();
    void raiseChosen();

    QAbstractItemView& m_view;
    std::function<void()> m_click;
    bool m_byCode = false;
    int m_inInput = 0;     // events of the view being delivered
    bool m_chosen = false; // a choice made by them, not raised yet
};

} // namespace ui
