#pragma once

// The band of the logo's picture control (Image1) over which the logo is
// drawn: a left press there opens the maker's page, and the pointer shows a
// hand there. The numbers are the control's own device pixels (the x a press
// reports), not scaled to the screen; the band spans the control's height.
namespace kestran {

constexpr int LogoLinkZoneLeft = 16;
constexpr int LogoLinkZoneRight = 151;

}  // namespace kestran
