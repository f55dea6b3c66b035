# Pressure coefficient on the upper and lower surface against the chordwise
# position, suction (negative Cp) upward as aerodynamicists plot it.
# Run in the folder that holds the tables: gnuplot pressure_distribution.gp
set terminal pngcairo size 1000,650 font ",11"
set output "SF-CP.png"
stats "SF-CP.txt" using 1 nooutput
xmin = STATS_min
xmax = STATS_max
stats "SF-LIFT.txt" every ::0::0 using 5 nooutput
alpha = STATS_max
stats "SF-LIFT.txt" every ::3::3 using 3 nooutput
lift = STATS_max
# The contour runs anticlockwise: x falls along the upper surface (trailing
# edge to leading edge) and rises along the lower one.
px = NaN
step(x) = (d = x - px, px = x, d)
set title sprintf("Surface pressure at {/Symbol a} = %g degrees, C_L = %.4f (SF-CP.txt)", alpha, lift)
set xlabel "x / c  (position along x over the extent of the section)"
set ylabel "pressure coefficient C_p"
set yrange [*:*] reverse
set xrange [0:1]
set offsets 0, 0, 0.05, 0.05
set grid
set key bottom right
plot px = NaN, "SF-CP.txt" using (($1 - xmin) / (xmax - xmin)):(step($1) < 0 ? $3 : NaN) with lines lw 2 title "upper surface", \
     px = NaN, "SF-CP.txt" using (($1 - xmin) / (xmax - xmin)):(step($1) > 0 ? $3 : NaN) with lines lw 2 title "lower surface"
