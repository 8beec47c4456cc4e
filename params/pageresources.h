#pragma once
// What the page templates of the tool's resource bundle hold beyond the
// string table: the item lists of the pages' drop-down rows
// ("pageitems.txt": template<TAB>combo id<TAB>items separated by '|') and the
// bitmaps by id ("bitmap<id>.png").
#include <QPixmap>
#include <QStringList>

QStringList PageItems(int templateId, int comboId);
QPixmap PageBitmap(int bitmapId);
