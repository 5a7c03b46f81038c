// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

#include "colourcode.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace core {

std::string DecimalText(ChannelValue value)
{
    return std::to_string(value);
}

namespace {

// The leading decimal number of a text, as a real; 0 where the text starts with none.
double LeadingNumber(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    double number = 0.0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        number = number * 10.0 + (text[at++] - '0');
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1;
        for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
            number += (text[at] - '0') * scale;
            scale /= 10.0;
        }
    }
    return negative ? -number : number;
}

} // namespace

std::string HexText(std::string_view decimalText)
{
    // Whole number first (halves to even), then plain upper-case digits, never padded.
    const auto whole = static_cast<long long>(std::nearbyint(LeadingNumber(decimalText)));
    char digits[20];
    std::snprintf(digits, sizeof digits, "%llX",
                  static_cast<unsigned long long>(static_cast<std::uint32_t>(whole)));
    return digits;
}

std::string CodePiece(ChannelRole role, std::string_view decimalText, std::string_view hexText)
{
    std::string piece = role == ChannelRole::Red ? "#" : "";
    if (LeadingNumber(decimalText) < 16.0)
        piece += '0';
    piece += hexText;
    return piece;
}

std::string CodeText(std::string_view redPiece, std::string_view greenPiece,
                     std::string_view bluePiece)
{
    std::string code;
    code.reserve(redPiece.size() + greenPiece.size() + bluePiece.size());
    code.append(redPiece).append(greenPiece).append(bluePiece);
    return code;
}

} // namespace core
