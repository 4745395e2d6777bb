// The support box: whom to contact for help with the program. It opens where
// the run window stood and brings the run window back when it closes.
#pragma once

#include <QWidget>

class SupportBox : public QWidget {
    Q_OBJECT
public:
    // Loads a fresh support box (one is loaded at each showing).
    static SupportBox* load();
    static SupportBox* loaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SupportBox();
    void Form_Load();
    void Form_Unload();
};
