#pragma once

// What the save and open roads decide without the window: the text of a
// failed save, the open chooser's filters, the view a save writes and the
// autosave notice to show.

#include "storage/ProjectArchive.h"
#include "storage/ProjectTypes.h"

#include <QString>

#include <functional>

namespace projectroads
{

// The reason of a failed save with the folder it lies in: the user frees
// room, or changes rights, on the disk that failed, not on the project's.
// `message(n)` gives the language's message n; empty when nothing is known.
QString saveFailureText(const projectarchive::SaveResult& r, int stallSeconds,
                        const std::function<QString(int)>& message);

// Projects, and the recorded contents that open as boards: one filter for
// both first, then each on its own.
QString openFileFilter(const QString& windowTitle, const QString& projectFilter, const QString& contentsExt,
                       const QString& contentsFilter);

// The view a save writes: the open project's, at the window's view size; a
// new board's content is the view itself.
PageView savedView(const PageView& pageBox, int viewWidth, int viewHeight);

// The message of the autosave's notice: kept again, or lost for a full disk
// or for another reason.
int autosaveNoticeKey(bool kept, bool lastFailureFull);

} // namespace projectroads
