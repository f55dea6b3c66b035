# Lift coefficient against the angle of attack, beside the flat plate's
# 2 pi sin(alpha). Run in the folder that holds the tables: gnuplot lift_polar.gp
set terminal pngcairo size 1000,650 font ",11"
set output "SF-POLAR.png"
stats "SF-LIFT.txt" every ::5::5 using 4 nooutput
zeroLift = STATS_max
set title sprintf("Lift polar (SF-POLAR.txt), zero-lift angle %.4g degrees", zeroLift)
set xlabel "angle of attack {/Symbol a}  [degrees]"
set ylabel "lift coefficient C_L"
set grid
set key top left
set xrange [-10:20]
set xzeroaxis lt -1
plot "SF-POLAR.txt" using 1:2 with linespoints lw 2 pt 7 ps 0.8 title "C_L = -2{/Symbol G}/c of the section", \
     2 * pi * sin(x * pi / 180) with lines dt 2 lw 1 title "flat plate, 2{/Symbol p} sin {/Symbol a}"
