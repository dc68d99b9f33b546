#pragma once
// How a monster's cards towards its next upgrade are shown on every card screen: a fill of
// CardCount / CardCountForUpdate and the text "{CardCount}/{CardCountForUpdate}".

#include <string>

class MonsterInfo;

// The cards fill, 1 when nothing is needed.
float CardsFill(const MonsterInfo& info);
std::string CardsText(const MonsterInfo& info);
