/* The frames of a paths file (render_peer_paths) drawn with Cairo, the peer our renderer is
 * measured against: each frame a new ARGB32 picture, painted with the background, every fill
 * by the even-odd rule with Cairo's default antialiasing. Prints the median over passes of the
 * processor ns a frame, as render_peer_timing does for ours.
 * Usage: cairo_frames PATHS_FILE [PNG]   PNG: also write the last frame, to compare by eye
 * Built by bench/peers.sh, never by the project's build (which does not need Cairo). */
#define _POSIX_C_SOURCE 200809L /* clock_gettime */

#include <cairo.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* One drawing step: 'F' starts a fill (colour in x[0..3]), 'M', 'L' or 'Q' adds to its path. */
typedef struct {
  char op;
  double x[4];
} Step;

typedef struct {
  int width, height;
  double background[3];
  Step* steps;
  size_t count, capacity;
  size_t* frameStarts; /* index of each frame's first step; one more entry holds the end */
  size_t frames;
} Frames;

static void Add(Frames* f, Step step) {
  if (f->count == f->capacity) {
    f->capacity = f->capacity ? f->capacity * 2 : 1024;
    f->steps = realloc(f->steps, f->capacity * sizeof(Step));
    if (!f->steps) exit(1);
  }
  f->steps[f->count++] = step;
}

static void StartFrame(Frames* f) {
  f->frameStarts = realloc(f->frameStarts, (f->frames + 2) * sizeof(size_t));
  if (!f->frameStarts) exit(1);
  f->frameStarts[f->frames++] = f->count;
}

static int Read(const char* file, Frames* f) {
  FILE* in = fopen(file, "r");
  if (!in) return 0;
  char line[256];
  int r, g, b, a;
  while (fgets(line, sizeof line, in)) {
    Step step = {line[0], {0, 0, 0, 0}};
    if (sscanf(line, "picture %d %d %d %d %d", &f->width, &f->height, &r, &g, &b) == 5) {
      f->background[0] = r / 255.0, f->background[1] = g / 255.0, f->background[2] = b / 255.0;
    } else if (strncmp(line, "frame", 5) == 0) {
      StartFrame(f);
    } else if (sscanf(line, "fill %d %d %d %d", &r, &g, &b, &a) == 4) {
      step.op = 'F';
      step.x[0] = r / 255.0, step.x[1] = g / 255.0, step.x[2] = b / 255.0, step.x[3] = a / 255.0;
      Add(f, step);
    } else if (sscanf(line + 1, "%lf %lf %lf %lf", &step.x[0], &step.x[1], &step.x[2],
                      &step.x[3]) >= 2 &&
               f->frames > 0) {
      Add(f, step);
    } else {
      fclose(in);
      return 0;
    }
  }
  fclose(in);
  if (f->frames == 0 || f->width <= 0 || f->height <= 0) return 0;
  f->frameStarts[f->frames] = f->count;
  return 1;
}

/* A quadratic curve as the cubic Cairo draws: the same curve, its controls two thirds of the
 * way from each end to the quadratic's control. */
static void QuadTo(cairo_t* cr, double cx, double cy, double x, double y) {
  double x0, y0;
  cairo_get_current_point(cr, &x0, &y0);
  cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x),
                 y + 2.0 / 3 * (cy - y), x, y);
}

static void FillPath(cairo_t* cr, const Step* color) {
  if (!color) return;
  cairo_set_source_rgba(cr, color->x[0], color->x[1], color->x[2], color->x[3]);
  cairo_fill(cr);
}

static cairo_surface_t* Draw(const Frames* f, size_t frame) {
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, f->width, f->height);
  cairo_t* cr = cairo_create(picture);
  cairo_set_source_rgb(cr, f->background[0], f->background[1], f->background[2]);
  cairo_paint(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  const Step* color = NULL;
  for (size_t i = f->frameStarts[frame]; i < f->frameStarts[frame + 1]; ++i) {
    const Step* s = &f->steps[i];
    switch (s->op) {
      case 'F':
        FillPath(cr, color);
        color = s;
        break;
      case 'M':
        cairo_move_to(cr, s->x[0], s->x[1]);
        break;
      case 'L':
        cairo_line_to(cr, s->x[0], s->x[1]);
        break;
      case 'Q':
        QuadTo(cr, s->x[0], s->x[1], s->x[2], s->x[3]);
        break;
    }
  }
  FillPath(cr, color);
  cairo_destroy(cr);
  cairo_surface_flush(picture);
  return picture;
}

static double ProcessorSeconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec * 1e-9;
}

static int ByValue(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  Frames f = {0};
  if (argc < 2 || argc > 3 || !Read(argv[1], &f)) {
    fprintf(stderr, "usage: cairo_frames PATHS_FILE [PNG] (a file render_peer_paths wrote)\n");
    return 2;
  }
  /* Passes over every frame until half a second and at least five passes have gone. */
  static double perFrame[10000];
  size_t passes = 0;
  const double start = ProcessorSeconds();
  while ((passes < 5 || ProcessorSeconds() - start < 0.5) && passes < 10000) {
    const double before = ProcessorSeconds();
    for (size_t frame = 0; frame < f.frames; ++frame) cairo_surface_destroy(Draw(&f, frame));
    perFrame[passes++] = (ProcessorSeconds() - before) * 1e9 / f.frames;
  }
  qsort(perFrame, passes, sizeof(double), ByValue);
  printf("%.0f\n", perFrame[passes / 2]);
  if (argc == 3) {
    cairo_surface_t* last = Draw(&f, f.frames - 1);
    cairo_surface_write_to_png(last, argv[2]);
    cairo_surface_destroy(last);
  }
  free(f.steps);
  free(f.frameStarts);
  return 0;
}
