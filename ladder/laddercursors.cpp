/*
 * Builds the mouse cursors of the ladder editor from the toolbar pictures. Cursor answers the ids
 * for places where a tool cannot act with the platform's forbidden cursor. For the rest, ToolOf
 * turns the id into a tool, ToolPicture cuts that tool's button out of its toolbar strip, and
 * WithPicture paints it beside a cross. The result stays in a map, so later calls for the same key
 * neither load nor paint.
 */
#include "ladder/laddercursors.h"
#include "ladder/ladderedit.h"
#include "ladder/ladderhost.h"
#include "platform/uiresource.h"
#include "platform/stringtable.h"

#include <QPainter>
#include <QPixmap>
#include <map>

namespace LadderCursors {

namespace {

// The picture of a tool's toolbar button; for a contact-and-coil button
// its left (contact) or right (coil) half.
QPixmap ToolPicture(const LadderSettings& settings, int tool, bool coil)
{
    // Stays 0 when no command selects the tool. Ids of 0 are skipped below, so nothing matches
    // then and the picture is null.
    UINT command = 0;
    for (const auto& [id, t] : settings.ids.tools) {
        if (t == tool)
            command = id;
    }
    for (int toolBar : settings.ids.toolBars) {
        ToolBarResource resource;
        if (!UiResource::LoadToolBar(toolBar, &resource))
            continue;
        int picture = 0;
        for (UINT id : resource.buttons) {
            // An id of 0 has no picture in the strip and must not advance the index: with ids 0,
            // 40, 0, 41 the last button takes picture 1.
            if (id == 0)
                continue;
            if (id == command) {
                const QSize size = resource.buttonSize;
                const QPixmap strip(ResourceBundle::Path(resource.picture));
                QPixmap button = strip.copy(picture * size.width(), 0, size.width(), size.height());
                // A button at least twice as wide as high is split: 32 x 16 gives two halves of 16
                // x 16.
                if (size.width() >= 2 * size.height())
                    button = button.copy(coil ? size.width() / 2 : 0, 0, size.width() / 2, size.height());
                return button;
            }
            ++picture;
        }
    }
    return QPixmap();
}

// A small cross at the hot spot with the picture below and right of it.
QCursor WithPicture(const QPixmap& picture)
{
    QPixmap image(32, 32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The wide white strokes under the thin black ones keep the cross visible on any background.
    painter.setPen(QPen(Qt::white, 3));
    painter.drawLine(0, 5, 10, 5);
    painter.drawLine(5, 0, 5, 10);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(0, 5, 10, 5);
    painter.drawLine(5, 0, 5, 10);
    if (!picture.isNull()) {
        painter.fillRect(10, 10, picture.width(), picture.height(), Qt::white);
        painter.drawPixmap(10, 10, picture);
    }
    painter.end();
    return QCursor(image, 5, 5);
}

int ToolOf(int id, int tool)
{
    switch (id) {
    case ContactI: return TOOL_I;
    case ContactD: return TOOL_D;
    case Line: return TOOL_LINE;
    case ContactQ: return TOOL_Q;
    case ContactM: return TOOL_M;
    case ContactT: return TOOL_T;
    case ContactC: return TOOL_C;
    case ContactG: return TOOL_G;
    case ContactF: return TOOL_F;
    case Link: return TOOL_LINK;
    case Delete: return TOOL_DELETE;
    case Insert: return TOOL_INSERT;
    case Comment: return TOOL_COMMENT;
    default: return tool;
    }
}

} // namespace

QCursor Cursor(const LadderSettings& settings, int id, int tool)
{
    switch (id) {
    case Select:
        return QCursor(Qt::CrossCursor);
    case Refused:
    case LineElsewhere:
    case CoilElsewhere:
    case LinkElsewhere:
    case DeleteElsewhere:
    case InsertElsewhere:
    case CommentElsewhere:
        return QCursor(Qt::ForbiddenCursor);
    default:
        break;
    }
    static std::map<std::pair<int, int>, QCursor> made;
    // Only Coil depends on the tool, so every other id uses 0 here.
    const auto key = std::make_pair(id, id == Coil ? tool : 0);
    if (const auto it = made.find(key); it != made.end())
        return it->second;
    const QCursor cursor = WithPicture(ToolPicture(settings, ToolOf(id, tool), id == Coil));
    made.emplace(key, cursor);
    return cursor;
}

} // namespace LadderCursors
