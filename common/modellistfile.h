#pragma once
// The model list file of File New (Orca.spe, Lynx.SPE, Wren.SPE): lines that
// start with the model marker ("TYPE:") name a model, the lines after one
// describe it.
#include <QString>

#include <vector>

struct ModelList {
    std::vector<QString> names;
    std::vector<QString> descriptions; // one per name, "" when it has none
};

// Reads the file (code page 936). Each line is trimmed; lines of four
// characters or fewer are dropped; a model line's name is the text after the
// marker without the line's last character; each description line is kept
// with "\r\n" after it. Lines before the first model describe nothing. False
// (list unchanged) when the file cannot be opened.
bool ReadModelListFile(const QString& path, const QString& typeMarker, ModelList* list);
