// The program's pictures, drawn with QPainter: a logo (a rain cloud over a
// catchment outlet), a banner with the program's name, and the background
// drawing of a storm: a rainfall bar chart over the runoff hydrograph it
// produces.
#pragma once

#include <QIcon>
#include <QWidget>

class QPainter;

enum class Picture { Logo, Banner, Strip, Hydrograph };

void drawPicture(QPainter& painter, Picture picture, const QRect& box);

// The program's window icon: the logo.
QIcon programIcon();

// A picture stretched to its box.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(Picture picture, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture picture_;
};
