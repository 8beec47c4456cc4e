#pragma once
// A ladder view on a program of its own, hosted by a stand-in for a tool's
// main frame, shown offscreen at a fixed size.
#include "ladder/plcview.h"
#include "orca/plcframe.h"
#include "support/laddertext.h"
#include "testing/modalscript.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

class TestLadderHost : public LadderHost {
public:
    LadderProgram* LadderDocument() const override { return &program; }
    void SetDocumentModified() override { modified = true; }
    bool LadderToolbarsShown() const override { return toolbars; }
    void ShowLadderToolbars(bool show) override { toolbars = show; }
    void LadderViewPainted() override { ++painted; }
    QWidget* MainWindow() const override { return nullptr; }
    int FreqResolution() const override { return freqResolution; }
    bool CheckDoubleCoils() override { return coilsUnique; }
    bool IsTransferring() const override { return transferring; }
    void SetPlcStateText(const QString& text) override { plcState = text; }
    FrequencyLimits SimulatorFrequencyLimits() const override { return {6000, 0}; }
    CDriveSerial* LinkPort() const override { return port; }

    mutable LadderProgram program;
    bool modified = false;
    bool toolbars = true;
    int painted = 0;
    int freqResolution = 0;
    bool coilsUnique = true;
    bool transferring = false;
    QString plcState;
    CDriveSerial* port = nullptr; // a link, where a test makes one
};

class LadderViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = std::make_unique<CPlcView>(&host, orca::OrcaLadderSettings());
        view->resize(1100, 700);
        view->show();
        view->OnInitialUpdate();
        view->PushUndo(); // as the frame does when it opens
    }
    void TearDown() override
    {
        EXPECT_TRUE(script.Unexpected().isEmpty()) << script.Unexpected().join(u'\n').toStdString();
    }

    LadderProgram& Program() { return host.program; }
    std::string Line(int line) const { return TextOf(host.program.m_Program[size_t(line)]); }

    // The centre of a grid cell, in the view's client coordinates.
    QPoint Cell(int column, int row) const
    {
        return QPoint(view->X0() + 13 + 62 * column - view->horizontalScrollBar()->value(),
                      51 + 62 * row - view->verticalScrollBar()->value());
    }
    void Click(int column, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(view->viewport(), button, {}, Cell(column, row));
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(view.get(), Qt::Key(key), modifiers); }
    // The contact, coil and comment dialogs confirm what they open with.
    void ConfirmElementDialogs()
    {
        for (int dialog : {246, 5762, 243})
            script.AnswerDialog(dialog, IDOK);
    }
    std::pair<int, int> Cursor() const
    {
        int column = -1;
        int row = -1;
        view->FindCursor(&column, &row);
        return {column, row};
    }

    ModalScript script;
    TestLadderHost host;
    std::unique_ptr<CPlcView> view;
};
