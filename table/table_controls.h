#pragma once

#include <QRect>

class QWidget;

namespace quorvane::table {

class MainForm;

// Every control of the table exists from the window's construction, hidden, on the table
// picture box Pic1; the set-up steps below place them and give them their first pictures.
void CreateTableControls(MainForm &form);

// The seats, the table buttons and the side buttons, once at start-up (after the layout
// factors and the picture tables are set).
void InitTableUI(MainForm &form);
// The name, gold, level, score and rank labels of the four seats and the location strip.
void InitPlayerPanels(MainForm &form);

// One value of the 1024 x 768 design times a layout factor, to the nearest pixel (ties to
// even), and a rectangle of them.
int ScaledPx(double value, double scale);
QRect ScaledRect(double x, double y, double w, double h, double sx, double sy);
// Places a control at a design position scaled, keeping its size.
void MoveScaled(QWidget *w, double x, double y, double sx, double sy);

// Loads a picture resource onto a table control: a QLabel's pixmap, or a picture button's
// normal face. False when the resource is missing (the control keeps its picture).
bool ShowPicture(QWidget *control, int resourceId);

} // namespace quorvane::table
