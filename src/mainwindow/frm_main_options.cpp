// The merge options panel: each option shows or hides its count box with
// the box's label, and the count boxes take digits only.
#include "mainwindow/frm_main.h"

#include <QLabel>
#include <QLineEdit>

namespace quorvel {

namespace {

constexpr int kBackspace = 8;

// Backspace and the digits pass; every other character code becomes 0,
// which discards the key.
void KeepDigitsAndBackspace(int &KeyAscii)
{
    if (KeyAscii == kBackspace)
        return;
    if (KeyAscii >= '0' && KeyAscii <= '9')
        return;
    KeyAscii = 0;
}

} // namespace

void frmMain::OptStripHeaderNone_Click()
{
    txtHeaderInfo->setVisible(false);
    Label1->setVisible(false);
}

void frmMain::OptStripHeaderAll_Click()
{
    txtHeaderInfo->setVisible(true);
    Label1->setVisible(true);
}

void frmMain::OptStripHeaderAfter_Click()
{
    txtHeaderInfo->setVisible(true);
    Label1->setVisible(true);
}

void frmMain::OptLineSpacingNone_Click()
{
    txtLineSpacing->setVisible(false);
    Label2->setVisible(false);
}

void frmMain::OptLineSpacingYes_Click()
{
    txtLineSpacing->setVisible(true);
    Label2->setVisible(true);
}

// The count boxes hand each typed character code to their KeyPress handler
// by reference before inserting it, as KeyAscii; a handler that sets it to 0
// keeps the key out of the box. Pasted or dropped text meets the box's
// validator instead (frm_main.cpp).
void frmMain::txtHeaderInfo_KeyPress(int &KeyAscii)
{
    KeepDigitsAndBackspace(KeyAscii);
}

void frmMain::txtLineSpacing_KeyPress(int &KeyAscii)
{
    KeepDigitsAndBackspace(KeyAscii);
}

} // namespace quorvel
