#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// The wheel hook of one window: wheel notches and middle-button presses that
// reach the window (those its child controls leave unhandled) become this
// object's events. The window keeps receiving every event as before.
class clsWheelMouse : public QObject {
    Q_OBJECT
public:
    explicit clsWheelMouse(QObject* parent = nullptr);
    ~clsWheelMouse() override;  // unhooks when still hooked

    QWidget* OwnerhWnd() const;
    // Hooks hWnd. False, with nothing changed, when this object is hooked
    // already or hWnd is null; false also when another object hooks hWnd.
    bool Initialize(QWidget* hWnd);
    // Unhooks the window this object was initialized with.
    void Terminate();
    // kind 1: MouseWheelButtonDown(x, y), 2: MouseWheelButtonUp(x, y),
    // 3: MouseWheel(dir); any other kind raises nothing.
    void raiseMyEvent(short kind, short dir, float x, float y);

signals:
    // +1 for a notch away from the user, -1 for a notch toward the user.
    void MouseWheel(short dir);
    // Pointer position in twips relative to the window.
    void MouseWheelButtonUp(float x, float y);
    void MouseWheelButtonDown(float x, float y);

private:
    QPointer<QWidget> m_hWnd;
    bool m_Hooked = false;
};
