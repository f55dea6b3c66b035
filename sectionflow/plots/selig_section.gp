# The section as written to the Selig airfoil file, in chord lengths on
# equal axis scales. Run in the folder that holds the tables: gnuplot selig_section.gp
set terminal pngcairo size 1100,360 font ",11"
set output "SF-SECTION.png"
set title "SF-SECTION.dat: the section in chord coordinates, leading edge (0, 0), trailing edge (1, 0)"
set xlabel "x / c"
set ylabel "y / c"
set size ratio -1
set xrange [-0.05:1.05]
set grid
set key top right
plot "SF-SECTION.dat" every ::1 using 1:2 with lines lw 2 title "contour", \
     "SF-SECTION.dat" every ::1 using 1:2 with points pt 7 ps 0.4 title "the 241 points"
