#pragma once
// Program lines written as 16 characters, so that tests read like the
// program they hold. At the junction places (3, 7, 11) '0' is the byte 0,
// '3' and '5' those values and 'u' 13 (a link arriving from above); at the
// coil's kind place (12) '7' is a normal coil, 'S' set and 'R' reset.
#include "ladder/laddercodec.h"
#include "ladder/ladderprogram.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <string>

inline LadderLine LineOf(const std::string& text)
{
    LadderLine line;
    line.fill(' ');
    for (size_t i = 0; i < 16 && i < text.size(); ++i) {
        BYTE b = BYTE(text[i]);
        if (i == 3 || i == 7 || i == 11) {
            switch (text[i]) {
            case '0': b = 0; break;
            case '3': b = 3; break;
            case '5': b = 5; break;
            case 'u': b = 13; break;
            default: break;
            }
        } else if (i == 12) {
            switch (text[i]) {
            case '7': b = 7; break;
            case 'S': b = 0xE2; break;
            case 'R': b = 0xE3; break;
            default: break;
            }
        }
        line[i] = b;
    }
    return line;
}

inline std::string TextOf(const LadderLine& line)
{
    std::string text;
    for (size_t i = 0; i < 16; ++i) {
        const BYTE b = line[i];
        char c = char(b);
        if (i == 3 || i == 7 || i == 11) {
            c = b == 0 ? '0' : b == 3 ? '3' : b == 5 ? '5' : b == 13 ? 'u' : char(b);
        } else if (i == 12) {
            c = b == 7 ? '7' : b == 0xE2 ? 'S' : b == 0xE3 ? 'R' : char(b);
        }
        text += c;
    }
    return text;
}

// The three vertical-link markers of a line's link row, as "030".
inline std::string MarkersOf(const LadderLinkRow& links)
{
    return {char('0' + links[2]), char('0' + links[6]), char('0' + links[10])};
}

inline LadderComment CommentOf(const char* first)
{
    LadderComment comment {};
    for (size_t i = 0; first[i] && i + 1 < kCommentChars; ++i)
        comment[0][i] = first[i];
    return comment;
}

// Bytes from 1 on of block n's record, as hex ("10 099999 4c6f 4c6f").
inline void SetRecord(LadderProgram& program, BlockKind kind, int n, const char* hex)
{
    const QByteArray bytes = QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
    const std::span<BYTE> record = BlockRecord(program, kind, n);
    std::copy(bytes.begin(), bytes.end(), record.begin() + 1);
}
