#pragma once

class clsWheelMouse;
class QEvent;
class QObject;
class QWidget;

// One event filter for every hooked window. A window's events pass through
// gWheelWindowProc, which raises the owning clsWheelMouse's events and never
// consumes an event.
namespace modWheelMouse {

// Adds obj to the hooked objects and filters hWnd's events. False when hWnd is
// null or already hooked.
bool gWheelHook(clsWheelMouse& obj, QWidget* hWnd);
// Removes the first hooked object of hWnd; nothing when there is none.
void gWheelUnhook(QWidget* hWnd);
// Stops filtering hWnd's events.
void stopFiltering(QWidget* hWnd);
// The filter: wheel and middle-button events of a hooked window raise one
// event of its object. Returns false: the event always goes on.
bool gWheelWindowProc(QObject* hWnd, QEvent* msg);

// Drops obj from the hooked objects wherever it is (an object being destroyed).
void forgetObject(clsWheelMouse* obj);

// Number of hooked objects (for checks).
int hookedCount();

} // namespace modWheelMouse
