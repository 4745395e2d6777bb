// The start page: the child window that fills the main window whenever no
// card is being edited, with the three ways in (New File, Open File, Run
// File) centred over a background drawing under a header band.
#pragma once

#include "platform/Twips.h"

#include <QMdiSubWindow>

class QFrame;
class QPushButton;
class PictureBox;

class StartPage : public QMdiSubWindow {
    Q_OBJECT
public:
    // The start page, loaded into the main window on first use.
    static StartPage* form();
    // The start page when it is loaded, otherwise nullptr.
    static StartPage* loaded();

    // Placement of the page's movable controls, in twips.
    TwipsRect pnlHeaderPlacement() const { return header_; }
    TwipsRect image2Placement() const { return image2_; }
    TwipsRect frame1Placement() const { return frame1_; }
    // The band the header sits in, across the page's whole width.
    TwipsRect headerBandPlacement() const { return band_; }

public slots:
    void cmdNew_Click();
    void cmdOpen_Click();
    void cmdRun_Click();
    void Form_Activate();
    void Form_Resize();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    StartPage();
    TwipsRect pagePlacement() const;
    void CenterControlHorizontally(TwipsRect& k, const TwipsRect* over);
    void CenterControlVertically(TwipsRect& k, const TwipsRect* over);
    void placeControls();

    QWidget* page_ = nullptr;
    PictureBox* headerBand_ = nullptr;
    QFrame* pnlHeader_ = nullptr;
    PictureBox* banner_ = nullptr;
    PictureBox* image2Box_ = nullptr;
    QFrame* frame1Box_ = nullptr;
    TwipsRect header_{0, 0, 11775, 1815};
    TwipsRect image2_{0, 1800, 11865, 6825};
    TwipsRect frame1_{1200, 3120, 9375, 4215};
    TwipsRect band_{0, 0, 11865, 1815};
};
