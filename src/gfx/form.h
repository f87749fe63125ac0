// The whole working screen, drawn once at start-up: panels, headings, labels
// with their values, result labels, initials and the logo.
#pragma once

#include "gfx/logo.h"
#include "gfx/screen.h"
#include "model/project_record.h"

// A panel's text cells, 1-based, both ends included.
struct PanelCells {
    int topRow, bottomRow, leftCol, rightCol;
    constexpr bool holds(int row, int col) const {
        return row >= topRow && row <= bottomRow && col >= leftCol && col <= rightCol;
    }
};

// The grey data panel, the blue results panel (with the logo) and the green
// notes panel.
inline constexpr PanelCells dataPanelCells{1, 24, 1, 51};
inline constexpr PanelCells resultsPanelCells{1, 24, 55, 80};
inline constexpr PanelCells notesPanelCells{26, 30, 1, 80};

void drawForm(Screen& screen, const ProjectRecord& record, const Logo& logo);
