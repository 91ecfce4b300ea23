#pragma once

// The plain-integer value sets shared by model, reader and view.

// Fahrzeugtyp
constexpr int BIKE = 1;
constexpr int PKW = 2;
constexpr int LKW = 3;
constexpr int BUS = 4;

// Abbiegerichtung
constexpr int LINKS = 1;
constexpr int MITTE = 2;
constexpr int RECHTS = 3;

// Endzustand of a lane end
constexpr int SACKGASSE = 0;
constexpr int GRUEN = 1;
constexpr int GELB = 2;
constexpr int ROT = 3;

// Himmelsrichtung of an intersection side
constexpr int OSTEN = 1;
constexpr int SUEDEN = 2;
constexpr int WESTEN = 3;
constexpr int NORDEN = 4;

// Ausrichtung of a lane
constexpr int HOR = 1;
constexpr int VER = 0;
