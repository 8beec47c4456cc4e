#pragma once
// The fonts the tools name are Windows faces (Tahoma, MS Sans Serif, 宋体,
// Courier New); most are missing here, and the toolkit's guess mixes serif,
// sans and monospace faces. Every named face maps to one desktop family.
#include <QFont>
#include <QString>

// A fixed-pitch face (Courier New and the like) stays fixed-pitch, any other
// face becomes the desktop's UI font; the size is the caller's.
QFont UiFont(const QString& windowsFace);
