#pragma once

// Line-break removal in place, for texts shown on one line. RemoveCRLF turns every run of
// carriage returns and line feeds into one space, except a run at the very start, which is
// dropped; RemoveNL removes line feeds only. Null texts are ignored.

void RemoveCRLF(char16_t *text);
void RemoveCRLF(char *text);
void RemoveNL(char16_t *text);
