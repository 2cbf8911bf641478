#include "eventconv/EventTables.h"

namespace eventconv
{

namespace
{
template <typename Entry> void release(ListTable<Entry>& table)
{
    for (QVector<Entry>& list : table)
        list = QVector<Entry>();
}
} // namespace

void EventTables::clear()
{
    release(emLists);
    release(edLists);
    release(epLists);
    release(meLists);
    release(fpLists);
    release(toLists);
    noteList.clear();
}

} // namespace eventconv
