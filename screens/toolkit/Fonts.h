#pragma once

// Makes the designs' "Verdana" resolve to a face with Cyrillic whose every
// stored line fits the box it was broken for, where Verdana itself is missing.
void UseStandInFonts();
