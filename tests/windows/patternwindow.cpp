// SPDX-FileCopyrightText: 2026 The Tintwell developers
// SPDX-License-Identifier: MIT

// Another program's window for the Windows tests: it covers the primary monitor with
// colours that differ from pixel to pixel (red x & 255, green y & 255, blue the high bits
// of both), as a picture the user picks from would. It ends when it is closed.
#include <windows.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint32_t> pattern;
int width = 0;
int height = 0;

std::uint32_t PatternColour(int x, int y)
{
    const auto red = static_cast<std::uint32_t>(x & 255);
    const auto green = static_cast<std::uint32_t>(y & 255);
    const auto blue = static_cast<std::uint32_t>(((x >> 8) & 15) | (((y >> 8) & 7) << 4));
    return (red << 16) | (green << 8) | blue;
}

LRESULT CALLBACK Paint(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof(format.bmiHeader);
        format.bmiHeader.biWidth = width;
        format.bmiHeader.biHeight = -height; // top row first
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, pattern.data(), &format,
                          DIB_RGB_COLORS);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    SetProcessDPIAware();
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
    pattern.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pattern[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)] = PatternColour(x, y);
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Paint;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"TintwellTestPattern";
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Test pattern", WS_POPUP, 0, 0,
                                  width, height, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
