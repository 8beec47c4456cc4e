#pragma once
// The Edit Contact/Coil dialog opened by the ladder view on a coil.
#include "ladder/editcontactcoildlg.h"
#include "ladder/elementpage.h"
#include "support/ladderviewfixture.h"
#include "support/pagesteps.h"

#include <functional>
#include <initializer_list>
#include <vector>

class CoilDialogFixture : public LadderViewFixture {
protected:
    void SetUp() override
    {
        LadderViewFixture::SetUp();
        Program().InitFunctionBlockDefaults();
    }

    // Opens the coil dialog on the coil of a line, with a coil tool (its
    // kind, number 1) or on what the slot holds (tool 0); `answer` acts on
    // the open dialog and returns the button that ends it (IDOK, IDCANCEL).
    void EditCoil(int line, int tool, const std::function<int(CEditContactCoilDlg&)>& answer)
    {
        view->OnSelectTool(tool);
        if (tool == TOOL_SELECT)
            view->m_bSelectMode = 1;
        view->SetCursor(6, line);
        script.AnswerDialog(CEditContactCoilDlg::IDD, [this, answer](QWidget* widget) {
            auto* dialog = static_cast<CEditContactCoilDlg*>(widget);
            const int button = answer(*dialog);
            if (dialog->IsEnded()) // ended by the page's keys
                return dialog->EndResult();
            return button == IDOK ? script.Press(widget, IDOK) : button;
        });
        view->EditCoil(line * 16 + kCoilSlot);
    }
    // Runs the steps on the page the dialog shows, then OK.
    void EditCoil(int line, int tool, std::initializer_list<PageStep> steps)
    {
        std::vector<PageStep> copy(steps);
        EditCoil(line, tool, [&copy](CEditContactCoilDlg& dialog) {
            for (const PageStep& step : copy)
                RunStep(*dialog.CurrentPage(), step);
            return int(IDOK);
        });
    }
};
