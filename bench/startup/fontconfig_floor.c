/* The floor of a short make: a program that starts fontconfig and finds one font, as make
   does for its font before it draws anything. Prints the file it found. */
#include <fontconfig/fontconfig.h>
#include <stdio.h>

int main(void) {
  if (!FcInit()) return 1;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)"Arial");
  FcConfigSubstitute(NULL, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(NULL, pattern, &result);
  FcChar8* file = NULL;
  if (match == NULL || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return 1;
  puts((const char*)file);
  FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return 0;
}
