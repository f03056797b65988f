#include "Toolbar.h"

#include "Fonts.h"

#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <functional>
#include <stdexcept>

namespace ui {
namespace {

struct ButtonDef {
    const char* key;
    const char* toolTip;
    void (*draw)(QPainter&);   // null: a text button
    bool separatorAfter;
};

const QColor kInk(40, 60, 110);
const QColor kAccent(200, 90, 30);

void drawGrid(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(235, 240, 250));
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.fillRect(QRectF(2, 3, 12, 3), QColor(180, 195, 225));
    for (double y : {6.5, 9.5})
        p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
    for (double x : {5.5, 10.5})
        p.drawLine(QPointF(x, 2.5), QPointF(x, 13.5));
}

void drawSql(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    p.setPen(QPen(kAccent, 1));
    for (double y : {4.5, 7.5, 10.5})
        p.drawLine(QPointF(4.5, y), QPointF(y > 9 ? 9.5 : 11.5, y));
}

void drawPlan(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kAccent);
    p.drawRect(QRectF(1.5, 1.5, 4, 3));
    p.drawRect(QRectF(6.5, 6.5, 4, 3));
    p.drawRect(QRectF(10.5, 11.5, 4, 3));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(3.5, 4.5), QPointF(3.5, 8), QPointF(6.5, 8)}));
    p.drawPolyline(QPolygonF({QPointF(8.5, 9.5), QPointF(8.5, 13), QPointF(10.5, 13)}));
}

void triangle(QPainter& p, double x, bool left)
{
    QPolygonF t;
    if (left)
        t << QPointF(x, 8) << QPointF(x + 5, 3) << QPointF(x + 5, 13);
    else
        t << QPointF(x + 5, 8) << QPointF(x, 3) << QPointF(x, 13);
    p.drawPolygon(t);
}

void drawStart(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(2, 3, 2, 10));
    triangle(p, 4.5, true);
    triangle(p, 9.5, true);
}

void drawLeft(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    triangle(p, 5, true);
}

void bars(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
    p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 14.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 120, 200));
    p.drawRect(QRectF(3, 9, 3, 5));
    p.drawRect(QRectF(7, 5, 3, 9));
    p.drawRect(QRectF(11, 7, 3, 7));
}

void drawDisp(QPainter& p) { bars(p); }

void drawMax(QPainter& p)
{
    bars(p);
    p.setBrush(kAccent);
    p.drawPolygon(QPolygonF({QPointF(8.5, 0.5), QPointF(5.5, 4), QPointF(11.5, 4)}));
}

void drawList(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    for (double y : {4.5, 7.5, 10.5}) {
        p.fillRect(QRectF(3, y - 0.5, 2, 2), kAccent);
        p.drawLine(QPointF(6.5, y + 0.5), QPointF(12.5, y + 0.5));
    }
}

void drawRight(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    triangle(p, 6, false);
}

void drawEnd(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    triangle(p, 1.5, false);
    triangle(p, 6.5, false);
    p.drawRect(QRectF(12, 3, 2, 10));
}

void drawCopy(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(225, 230, 240));
    p.drawRect(QRectF(1.5, 1.5, 8, 10));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 4.5, 8, 10));
    for (double y : {7.5, 10.5})
        p.drawLine(QPointF(8.5, y), QPointF(12.5, y));
}

void drawHelp(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(70, 120, 200));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(11);
    p.setFont(f);
    p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
}

const ButtonDef kButtons[] = {
    {"GRID", "GRID(Ctrl+G)", drawGrid, false},
    {"SQL", "SQL(Ctrl+S)", drawSql, false},
    {"PLAN", "PLAN(Ctrl+P)", drawPlan, true},
    {"GRAPH_START", "GRAPH_START", drawStart, false},
    {"GRAPH_LEFT", "GRAPH_LEFT", drawLeft, false},
    {"GRAPH_DISP", "GRAPH_DISP", drawDisp, false},
    {"GRAPH_MAX", "GRAPH_MAX", drawMax, false},
    {"LIST", "LIST", drawList, false},
    {"GRAPH_RIGHT", "GRAPH_RIGHT", drawRight, false},
    {"GRAPH_END", "GRAPH_END", drawEnd, true},
    {"START", "START", nullptr, false},
    {"END", "END", nullptr, true},
    {"COPY", "COPY", drawCopy, false},
    {"HELP", "HELP", drawHelp, false},
};

QIcon drawnIcon(void (*draw)(QPainter&))
{
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pm(16 * scale, 16 * scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        draw(p);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFont(fixedPitchFont(9));  // START and END show their key as text
    for (const ButtonDef& def : kButtons) {
        const QString key = QString::fromLatin1(def.key);
        // START and END have no picture: their key is their face.
        QAction* action = def.draw ? addAction(drawnIcon(def.draw), key) : addAction(key);
        action->setObjectName(key);
        action->setToolTip(QString::fromLatin1(def.toolTip));
        connect(action, &QAction::triggered, this, [this, key] { emit ButtonClick(key); });
        m_buttons.insert(key, action);
        if (def.separatorAfter)
            addSeparator();
    }
}

const QStringList& Toolbar::keys()
{
    static const QStringList list = [] {
        QStringList l;
        for (const ButtonDef& def : kButtons)
            l << QString::fromLatin1(def.key);
        return l;
    }();
    return list;
}

QAction* Toolbar::Button(const QString& key) const
{
    QAction* action = m_buttons.value(key);
    if (!action)
        throw std::invalid_argument("Toolbar: no button " + key.toStdString());
    return action;
}

bool Toolbar::buttonEnabled(const QString& key) const { return Button(key)->isEnabled(); }

void Toolbar::setButtonEnabled(const QString& key, bool enabled) { Button(key)->setEnabled(enabled); }

QString Toolbar::buttonToolTip(const QString& key) const { return Button(key)->toolTip(); }

void Toolbar::click(const QString& key)
{
    QAction* action = Button(key);
    if (action->isEnabled())
        action->trigger();
}

} // namespace ui
