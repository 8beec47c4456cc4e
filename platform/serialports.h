#pragma once
#include <QStringList>

// Device paths of the serial ports present (ttyS with a real UART behind it,
// ttyUSB, ttyACM), in natural order: /dev/ttyS2 before /dev/ttyS10.
QStringList EnumerateSerialPorts();

// The same rules over a sysfs-like tree, for tests: devRoot holds the device
// nodes, classRoot the tty class folders.
QStringList EnumerateSerialPorts(const QString& classRoot, const QString& devRoot);

// Whether a port name read from a file may name a serial device: a path
// below /dev/ without "." or ".." parts, empty parts or control characters
// (/dev/ttyUSB0, /dev/pts/3).
bool IsSerialDevicePath(const QString& path);
