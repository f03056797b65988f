#include "clsWheelMouse.h"

#include "modWheelMouse.h"

clsWheelMouse::clsWheelMouse(QObject* parent) : QObject(parent) {}

clsWheelMouse::~clsWheelMouse()
{
    if (m_Hooked)
        Terminate();
    modWheelMouse::forgetObject(this);
}

QWidget* clsWheelMouse::OwnerhWnd() const { return m_hWnd.data(); }

bool clsWheelMouse::Initialize(QWidget* hWnd)
{
    if (m_Hooked || !hWnd)
        return false;
    m_hWnd = hWnd;
    if (!modWheelMouse::gWheelHook(*this, hWnd))
        return false;
    m_Hooked = true;
    return true;
}

void clsWheelMouse::Terminate()
{
    modWheelMouse::gWheelUnhook(m_hWnd.data());
    modWheelMouse::stopFiltering(m_hWnd.data());
    m_Hooked = false;
}

void clsWheelMouse::raiseMyEvent(short kind, short dir, float x, float y)
{
    switch (kind) {
    case 1:
        emit MouseWheelButtonDown(x, y);
        break;
    case 2:
        emit MouseWheelButtonUp(x, y);
        break;
    case 3:
        emit MouseWheel(dir);
        break;
    default:
        break;
    }
}
