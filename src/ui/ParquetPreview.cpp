/*
 * Shows the texture tiled as parquet over the whole rBld area while bTst is down, releasing bSet;
 * otherwise it hides the preview.
 */
#include "app/TftMain.h"

#include "controls/TGroupColorButton.h"
#include "editor/Parquet.h"
#include "platform/ImageControl.h"
#include "platform/Panel.h"

void TftMain::bTstClick(Sender) {
    if (!bTst->Down()) {
        iTst->hide();
        return;
    }
    bSet->setDown(false);
    iTst->setBounds(0, 0, rBld->width(), rBld->height());
    editor::tileParquet(iTst->picture(), texture(), rBld->width(), rBld->height());
    iTst->changed();
    iTst->show();
}
