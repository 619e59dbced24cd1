#include "MainWindow.h"

#include "StampWindow.h"

#include "widgets/ToggleButton.h"

namespace {

struct Shortcut {
    int key;
    Qt::KeyboardModifiers modifiers;
};

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

} // namespace

// The keys, each running what its button runs. True when the key was one of them.
bool MainWindow::runShortcut(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const struct {
        Shortcut shortcut;
        std::function<void()> operation;
    } table[] = {
        {{Qt::Key_Z, kCtrl}, [this] { undo(); }},
        {{Qt::Key_Y, kCtrl}, [this] { redo(); }},
        {{Qt::Key_O, kCtrl}, [this] { loadTextureFromFile(); }},
        {{Qt::Key_S, kCtrl}, [this] { saveTexture(); }},
        {{Qt::Key_S, kCtrlAlt}, [this] { saveStampLog(); }},
        {{Qt::Key_C, kCtrlShift}, [this] { copyTextureToClipboard(); }},
        {{Qt::Key_V, kCtrlShift}, [this] { loadFromClipboard({}); }},
        {{Qt::Key_F1, {}}, [this] { pressToggle(helpButton, &MainWindow::toggleHelp); }},
        {{Qt::Key_F5, {}},
         [this] { pressToggle(parquetButton, &MainWindow::updateParquetPreview); }},
        {{Qt::Key_F6, {}}, [this] { toggleStampWindow(); }},
        {{Qt::Key_Escape, {}}, [this] { endRunningFill(); }},
        {{Qt::Key_O, kCtrlShift}, [this] { offsetByHalf(); }},
        {{Qt::Key_Plus, kCtrl}, [this] { zoomBy(1); }},
        {{Qt::Key_Plus, kCtrlShift}, [this] { zoomBy(1); }},
        {{Qt::Key_Equal, kCtrl}, [this] { zoomBy(1); }},
        {{Qt::Key_Minus, kCtrl}, [this] { zoomBy(-1); }},
        {{Qt::Key_0, kCtrl}, [this] { zoomTo(0, viewCentre()); }},
        {{Qt::Key_9, kCtrl}, [this] { zoomToFit(); }},
        {{Qt::Key_W, {}}, [this] { toggleWrapView(); }},
        {{Qt::Key_Left, {}}, [this] { panByKey(Qt::Key_Left); }},
        {{Qt::Key_Right, {}}, [this] { panByKey(Qt::Key_Right); }},
        {{Qt::Key_Up, {}}, [this] { panByKey(Qt::Key_Up); }},
        {{Qt::Key_Down, {}}, [this] { panByKey(Qt::Key_Down); }},
    };
    for (const auto& entry : table) {
        if (entry.shortcut.key == key && entry.shortcut.modifiers == held) {
            guard(entry.operation);
            return true;
        }
    }
    return false;
}

// As a click on the toggle: its down state flips first, then its operation reads it.
void MainWindow::pressToggle(widgets::ToggleButton* toggle, void (MainWindow::*operation)()) {
    toggle->setDown(!toggle->isDown());
    (this->*operation)();
}

// A running fill (random, free or remaining) keeps "Zufällige Füllung" down and ends at its
// next pass once it is up, recording its last snapshot; with no fill running this does nothing.
void MainWindow::endRunningFill() {
    randomFillButton->setDown(false);
}
