#include "modWheelMouse.h"

#include "clsWheelMouse.h"
#include "platform/ui/FlexGrid.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace modWheelMouse {
namespace {

// One filter object serves every hooked window: each of them is handled by
// gWheelWindowProc.
class WheelFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override { return gWheelWindowProc(watched, event); }
};

QObject* wheelFilter()
{
    static QObject* filter = new WheelFilter; // lives for the whole run
    return filter;
}

std::unique_ptr<std::vector<clsWheelMouse*>> m_WheelCollection;
bool m_WheelBusy = false;

// The position packed as a message's lParam carries it (x low word, y high
// word), then split back into signed words.
void gWheelSplitParam(std::int32_t lParam, short& y, short& x)
{
    const std::uint32_t low = static_cast<std::uint32_t>(lParam) & 0xFFFFu;
    x = static_cast<short>(low > 32767 ? static_cast<int>(low) - 65536 : static_cast<int>(low));
    y = static_cast<short>((lParam - static_cast<std::int32_t>(low)) / 65536);
}

std::int32_t packPosition(const QPointF& pos)
{
    const auto x = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(pos.x()))) & 0xFFFFu;
    const auto y = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(pos.y()))) & 0xFFFFu;
    return static_cast<std::int32_t>((y << 16) | x);
}

clsWheelMouse* ownerOf(QObject* hWnd)
{
    if (!m_WheelCollection || !hWnd)
        return nullptr;
    for (clsWheelMouse* obj : *m_WheelCollection)
        if (obj->OwnerhWnd() == hWnd)
            return obj;
    return nullptr;
}

struct BusyGuard {
    BusyGuard() { m_WheelBusy = true; }
    ~BusyGuard() { m_WheelBusy = false; }
};

} // namespace

bool gWheelHook(clsWheelMouse& obj, QWidget* hWnd)
{
    if (!m_WheelCollection)
        m_WheelCollection = std::make_unique<std::vector<clsWheelMouse*>>();
    if (!hWnd)
        return false;
    for (clsWheelMouse* o : *m_WheelCollection)
        if (o->OwnerhWnd() == hWnd)
            return false;
    m_WheelCollection->push_back(&obj);
    hWnd->installEventFilter(wheelFilter());
    return true;
}

void gWheelUnhook(QWidget* hWnd)
{
    if (!m_WheelCollection || !hWnd)
        return;
    auto& all = *m_WheelCollection;
    const auto it = std::find_if(all.begin(), all.end(), [hWnd](clsWheelMouse* o) { return o->OwnerhWnd() == hWnd; });
    if (it != all.end())
        all.erase(it);
}

void stopFiltering(QWidget* hWnd)
{
    if (hWnd)
        hWnd->removeEventFilter(wheelFilter());
}

void forgetObject(clsWheelMouse* obj)
{
    if (m_WheelCollection)
        std::erase(*m_WheelCollection, obj);
}

bool gWheelWindowProc(QObject* hWnd, QEvent* msg)
{
    if (m_WheelBusy)
        return false;
    clsWheelMouse* obj = ownerOf(hWnd);
    if (!obj)
        return false;
    const BusyGuard busy;
    switch (msg->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(msg);
        if (me->button() != Qt::MiddleButton)
            break;
        short x = 0;
        short y = 0;
        gWheelSplitParam(packPosition(me->position()), y, x);
        const float tx = static_cast<float>(x * ui::FlexGrid::twipsPerPixelX());
        const float ty = static_cast<float>(y * ui::FlexGrid::twipsPerPixelY());
        obj->raiseMyEvent(msg->type() == QEvent::MouseButtonPress ? 1 : 2, 0, tx, ty);
        break;
    }
    case QEvent::Wheel: {
        // A horizontal turn has no vertical delta and raises nothing.
        const int delta = static_cast<QWheelEvent*>(msg)->angleDelta().y();
        if (delta == 0)
            break;
        obj->raiseMyEvent(3, delta < 0 ? -1 : 1, 0, 0);
        break;
    }
    default:
        break;
    }
    return false;
}

int hookedCount()
{
    return m_WheelCollection ? static_cast<int>(m_WheelCollection->size()) : 0;
}

} // namespace modWheelMouse
