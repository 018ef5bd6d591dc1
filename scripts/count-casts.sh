#!/usr/bin/env bash
# Counts the downcasts in the engine's own sources (Source/Corvalin without tests/ and fuzz/):
# `dynamic_cast` and `ExactCast` (its fast form) per folder and in total, the lines per cast,
# the casts per target family (the class a cast answers, or its model interface), and the class
# questions that convert without a cast: calls of the engine base's `As...()` answers (the ones
# Model/DataUnknown.h declares) and of the classes' `Of(...)` (qualified or not; declarations
# and definitions are not counted), so that the figures can be made again after a change.
# Usage: scripts/count-casts.sh [folder, default Source/Corvalin]
set -euo pipefail
cd "$(dirname "$0")/.."
root="${1:-Source/Corvalin}"

find "$root" \( -path "$root/tests" -o -path "$root/fuzz" \) -prune -o \
    -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inl' \) -print0 | sort -z |
xargs -0 perl -e '
    # Target families: the name of the cast type after an optional "const" and "kvx::".
    my @families = (
        [ "positions",         qr/^(?:C|XCh)Position$/ ],
        [ "field definitions", qr/^(?:C|XCh)FieldDef$/ ],
        [ "sub-charts",        qr/^(?:C|XCh)SubChart$/ ],
        [ "persons",           qr/^(?:C|XCh)Person$/ ],
        [ "hierarchies",       qr/^(?:C|XCh)Hierarchy$/ ],
        [ "field values",      qr/^(?:C|XCh)FieldVal$/ ],
        [ "charts",            qr/^(?:C|XCh)Chart$/ ],
    );
    my $root = shift @ARGV;
    # The class questions the engine base answers, read from its declaration.
    open(my $base, "<", "$root/Model/DataUnknown.h") or die "$root/Model/DataUnknown.h: $!";
    my @answers = map { /virtual\s+\w+\s*\*\s*(As\w+)\s*\(\s*\)/ ? ($1) : () } <$base>;
    close $base;
    my $answer = join "|", @answers;
    my (%dyn, %exact, %lines, %family, %asked, %askedOf, $dynAll, $exactAll, $linesAll);
    my ($askedAll, $askedOfAll) = (0, 0);
    for my $file (@ARGV) {
        open(my $in, "<", $file) or die "$file: $!";
        local $/;
        my $text = <$in>;
        close $in;
        (my $rel = $file) =~ s{^\Q$root\E/}{};
        my $folder = $rel =~ m{/} ? (split m{/}, $rel)[0] : "(root)";
        my $n = () = $text =~ /\n/g;
        $lines{$folder} += $n;
        $linesAll += $n;
        while ($text =~ /\b(dynamic_cast|ExactCast)\s*<\s*(?:const\s+)?(?:kvx::)?(\w*)/g) {
            my ($kind, $type) = ($1, $2);
            if ($kind eq "dynamic_cast") { ++$dyn{$folder}; ++$dynAll } else { ++$exact{$folder}; ++$exactAll }
            for my $f (@families) {
                if ($type =~ $f->[1]) { ++$family{$f->[0]}{$kind}; last }
            }
        }
        # A call, not a declaration or definition (those follow their return type, "T *").
        while ($text =~ /(\S)?\s*\b(?:\w+::)?($answer|Of)\s*\(/g) {
            next if defined $1 && ($1 eq "*" || $1 eq "&");
            if ($2 eq "Of") { ++$askedOf{$folder}; ++$askedOfAll } else { ++$asked{$folder}; ++$askedAll }
        }
    }
    printf "%-16s %12s %9s %7s %8s %6s %5s\n", "folder", "dynamic_cast", "ExactCast", "total",
        "lines", "As()", "Of()";
    for my $folder (sort keys %lines) {
        my ($d, $e) = ($dyn{$folder} // 0, $exact{$folder} // 0);
        printf "%-16s %12d %9d %7d %8d %6d %5d\n", $folder, $d, $e, $d + $e, $lines{$folder},
            $asked{$folder} // 0, $askedOf{$folder} // 0;
    }
    my $all = $dynAll + $exactAll;
    printf "%-16s %12d %9d %7d %8d %6d %5d\n", "total", $dynAll, $exactAll, $all, $linesAll,
        $askedAll, $askedOfAll;
    printf "one cast per %.0f lines; class questions %d; conversions in all %d\n\n",
        $all ? $linesAll / $all : 0, $askedAll + $askedOfAll, $all + $askedAll + $askedOfAll;
    printf "%-18s %12s %9s %7s\n", "target family", "dynamic_cast", "ExactCast", "total";
    for my $f (@families) {
        my ($d, $e) = ($family{$f->[0]}{dynamic_cast} // 0, $family{$f->[0]}{ExactCast} // 0);
        printf "%-18s %12d %9d %7d\n", $f->[0], $d, $e, $d + $e;
    }
' "$root"
