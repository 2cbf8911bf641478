#pragma once

// The page chooser over the popup backdrop, opened for the PDF import and
// page export panels, which take its answer back.

#include "mainwindow/startup/LazyPanel.h"

#include <QRect>

#include <memory>

class Note_BgWidget2;
class Note_PDFLoadWidget;
class Note_PageExportWidget;
class Note_PageSelectWidget;

class PageChooserPopup
{
public:
    // The chooser, its backdrop and the panels that ask, all owned by the window.
    struct Parts {
        LazyPanel<Note_PageSelectWidget>* chooser = nullptr;
        LazyPanel<Note_BgWidget2>* backdrop = nullptr;
        LazyPanel<Note_PDFLoadWidget>* importPanel = nullptr;
        LazyPanel<Note_PageExportWidget>* exportPanel = nullptr;
    };
    // What it reads of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The tablet pen is near the screen.
        virtual bool penNear() const = 0;
    };

    PageChooserPopup(Parts parts, std::unique_ptr<Reads> reads);

    void open(const QRect& area, int pageCount, int start, int end, int selectType, int nType);
    // Closed; the pages chosen (`chosen`) go back to the panel that asked.
    void close(bool chosen, int start, int end, int selectType, int nType);

private:
    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
