#pragma once
// The tower-defence star bar of the laboratory's interface made live: each star pops in with its
// show animation, the bar pulses and shows its alert once all three are earned.

namespace TD::Bar {
class StarsBar;
}

namespace Scenes::Lab {

struct Interface;

TD::Bar::StarsBar& AddStarsBar(Interface& ui);

}  // namespace Scenes::Lab
