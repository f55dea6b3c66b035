# The circle in the zeta plane and its image, the wing section, on equal axis
# scales, with a margin round both. Run in the folder of the tables:
#   gnuplot -e "itype=5; R=1.1; beta=10" section_contour.gp
# (all optional; see section_case.gpi).
do for [i = strlen(ARG0):1:-1] { if (ARG0[i:i] eq "/") { scriptdir = ARG0[1:i-1]; break } }
if (!exists("scriptdir")) scriptdir = "."
load scriptdir . "/section_case.gpi"

# The frame reaches 8 % of the largest extent beyond the circle and the section.
stats "WM-CIRCLE.txt" using 1:2 nooutput
xlo = STATS_min_x; xhi = STATS_max_x; ylo = STATS_min_y; yhi = STATS_max_y
stats "WM-WING.txt" using 1:2 nooutput
xlo = STATS_min_x < xlo ? STATS_min_x : xlo; xhi = STATS_max_x > xhi ? STATS_max_x : xhi
ylo = STATS_min_y < ylo ? STATS_min_y : ylo; yhi = STATS_max_y > yhi ? STATS_max_y : yhi
margin = 0.08 * (xhi - xlo)

set terminal pngcairo size 1100,750 font ",14" linewidth 1.5
set output "WM-SECTION.png"
set title sprintf("Circle and its image z = {/Symbol z} + 1/{/Symbol z}: %s, chord %.5f", casename, chord)
set xlabel "x = Re z, Re {/Symbol z}  [lengths of the mapping constant a]"
set ylabel "y = Im z, Im {/Symbol z}  [a]"
set size ratio -1
set xrange [xlo - margin:xhi + margin]
set yrange [ylo - margin:yhi + margin]
set grid
set key top left box opaque spacing 1.2
plot "WM-CIRCLE.txt" using 1:2 with lines lw 1.5 dt 2 lc rgb "#808080" title "circle in the {/Symbol z} plane", \
     "WM-WING.txt" using 1:2 with lines lw 2.5 lc rgb "#0072b2" title "section contour"
