# Mean velocity of the lower half in wall units, u+ against log y+, beside the
# DNS at the nearest Reynolds number, the viscous sublayer u+ = y+ and the log
# law of the wall functions. Run in the folder of the tables:
#   gnuplot -e "closure='k-epsilon'; retau=392.24" channel_wall_units.gp
# (both optional; see channel_case.gpi).
do for [i = strlen(ARG0):1:-1] { if (ARG0[i:i] eq "/") { scriptdir = ARG0[1:i-1]; break } }
if (!exists("scriptdir")) scriptdir = "."
load scriptdir . "/channel_case.gpi"

set terminal pngcairo size 1000,700 font ",14" linewidth 1.5
set output "DATA-WALLUNIT.png"
set title "Channel flow in wall units, lower half: " . casename
set xlabel "wall distance y^+ = y u_{/Symbol t} / {/Symbol n}"
set ylabel "mean velocity u^+ = u / u_{/Symbol t}"
set logscale x
set xrange [1:10**ceil(log10(retau * 1.05))]
set yrange [0:*]
set format x "10^{%L}"
set grid xtics mxtics ytics
set key bottom right box opaque spacing 1.2
# The wall functions' law (kappa = 0.42, E = 9.0) holds in the log layer only,
# from about y+ = 30; u+ = y+ holds in the viscous sublayer, below about 5 and
# drawn to its crossing region, y+ = 11.
loglaw(y) = y >= 30.0 && y <= retau ? (1.0 / 0.42) * log(9.0 * y) : NaN
sublayer(y) = y <= 11.0 ? y : NaN
set samples 400
stats "DATA-WALLUNIT.txt" every ::1::1 using 1 nooutput
y1 = STATS_min
stats "DATA-WALLUNIT.txt" every ::1::1 using 2 nooutput
u1 = STATS_min
set label 1 "wall-adjacent node,\nset by the wall functions" at first y1 * 1.3, first u1 - 4.5 left front
set arrow 1 from first y1 * 1.3, first u1 - 3.6 to first y1 * 1.04, first u1 - 0.5 \
    lw 1.5 lc rgb "#0072b2" front
# The DNS curve enters the plot command as a macro, empty when there is none.
dnsU = !dnsExists ? "" : "dns using 1:2 every 2 with points pt 6 ps 0.7 lc rgb '#808080' title dnsTitle,"
plot @dnsU \
     sublayer(x) with lines dt 2 lw 1.5 lc rgb "#009e73" title "viscous sublayer u^+ = y^+", \
     loglaw(x) with lines dt 4 lw 1.5 lc rgb "#d55e00" title "log law u^+ = (1/0.42) ln(9.0 y^+), y^+ {/Symbol \263} 30", \
     "DATA-WALLUNIT.txt" every ::1 using 1:2 with linespoints pt 7 ps 0.8 lw 2 lc rgb "#0072b2" title "u^+, " . closure, \
     "" every ::1::1 using 1:2 with points pt 6 ps 2.5 lw 2 lc rgb "#0072b2" notitle
