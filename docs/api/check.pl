#!/usr/bin/env perl
# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# The judgement of scripts/doc-check.sh:
#   check.pl ROOT WORK
# ROOT is the source tree Doxygen read; WORK holds Doxygen's warnings
# (WORK/warnings), its XML (WORK/out/xml), the generated version header
# (WORK/generated) and the headers to check (WORK/checked, one a line).
# Prints one line per problem, sorted, as "file:line: text".
#
# A problem is
# - a documentation error anywhere: a broken \ref, a \fn or \var that
#   matches no declaration, an unknown command, ...;
# - in a checked header: a type or member that Doxygen reports as not
#   documented, a namespace without a \namespace block, a macro without a
#   \def block, an enumerator named neither in its own documentation nor in
#   that of its enumeration.
use strict;
use warnings;

my ($root, $work) = @ARGV;
die "usage: check.pl ROOT WORK\n" unless defined $work;
my $generated = "$work/generated";

my %checked;
open(my $list, '<', "$work/checked") or die "$work/checked: $!\n";
while (<$list>) {
    chomp;
    $checked{$_} = 1 if length;
}
close $list;

# A path as the project names it: relative to the root, the generated
# header by its installed name.
sub relative {
    my ($path) = @_;
    $path =~ s{^\Q$generated\E/}{};
    $path =~ s{^\Q$root\E/}{};
    return $path;
}
sub source_of {
    my ($header) = @_;
    return -e "$generated/$header" ? "$generated/$header" : "$root/$header";
}

my %problems;

# Where Doxygen's XML places each member, and where it is declared: a
# member defined in a source is reported there, but belongs to its header.
my %declared;
my @xmlfiles = glob("$work/out/xml/*.xml");
for my $file (@xmlfiles) {
    open(my $in, '<', $file) or next;
    while (my $line = <$in>) {
        next unless $line =~ /<location file="([^"]*)" line="(\d+)"[^>]*\bdeclfile="([^"]*)" declline="(\d+)"/;
        $declared{relative($1) . ":$2"} = [relative($3), $4];
    }
    close $in;
}

# Doxygen's warnings: "file:line: warning: text", continued on further lines.
if (open(my $log, '<', "$work/warnings")) {
    my @entries;
    while (my $line = <$log>) {
        chomp $line;
        if ($line =~ /^(.*?):(\d+): (?:warning|error): (.*)$/) {
            push @entries, [relative($1), $2, $3];
        } elsif (@entries && $line =~ /\S/) {
            $line =~ s/^\s+//;
            $entries[-1][2] .= " $line";
        } elsif ($line =~ /\S/) {
            push @entries, ['doxygen', 0, $line];
        }
    }
    close $log;
    for my $entry (@entries) {
        my ($file, $number, $text) = @$entry;
        if ($text =~ /is not documented\.$/) {
            ($file, $number) = @{ $declared{"$file:$number"} } if $declared{"$file:$number"};
            next unless $checked{$file};
        }
        $problems{"$file:$number: $text"} = 1;
    }
}

# Every text that Doxygen reads, for the \namespace and \def blocks.
my $documentation = '';
my @inputs;
for my $folder (qw(core exml common e34a docs/api)) {
    push @inputs, split /\n/, `find "$root/$folder" -type f \\( -name '*.h' -o -name '*.cpp' -o -name '*.dox' \\) 2>/dev/null`;
}
push @inputs, "$generated/formkern_version.h" if -e "$generated/formkern_version.h";
for my $input (@inputs) {
    open(my $in, '<', $input) or next;
    local $/;
    $documentation .= <$in>;
    close $in;
}

for my $header (sort keys %checked) {
    open(my $in, '<', source_of($header)) or die "$header: $!\n";
    my @scope;
    while (my $line = <$in>) {
        if ($line =~ /^\s*namespace\s+(\w+)\s*\{/) {
            push @scope, $1;
            my $name = join('::', @scope);
            next if $name =~ /\bDetail\b/;
            $problems{"$header:$.: namespace $name is not documented (no \\namespace block)"} = 1
                unless $documentation =~ /\\namespace\s+\Q$name\E\s/;
        } elsif ($line =~ m{^\s*\}\s*//\s*namespace\b}) {
            pop @scope;
        } elsif ($line =~ /^\s*#\s*define\s+(\w+)/) {
            my $name = $1;
            $problems{"$header:$.: macro $name is not documented (no \\def block)"} = 1
                unless $documentation =~ /\\def\s+\Q$name\E\b/;
        }
    }
    close $in;
}

# Enumerators, from Doxygen's XML: named in their own documentation or in
# their enumeration's.
sub text_of {
    my ($xml) = @_;
    $xml =~ s/<[^>]*>/ /g;
    $xml =~ s/\s+/ /g;
    $xml =~ s/^ | $//g;
    return $xml;
}
for my $file (@xmlfiles) {
    open(my $in, '<', $file) or next;
    local $/;
    my $xml = <$in>;
    close $in;
    while ($xml =~ m{<memberdef kind="enum"(.*?)</memberdef>}sg) {
        my $enum = $1;
        my ($name) = $enum =~ m{<qualifiedname>(.*?)</qualifiedname>};
        ($name) = $enum =~ m{<name>(.*?)</name>} unless defined $name;
        my ($location, $line) = $enum =~ m{<location file="([^"]*)" line="(\d+)"};
        next unless defined $location;
        $location = relative($location);
        next unless $checked{$location};
        (my $outer = $enum) =~ s{<enumvalue.*?</enumvalue>}{}sg;
        my $described = '';
        $described .= ' ' . text_of($1) while $outer =~ m{<(?:brief|detailed)description>(.*?)</(?:brief|detailed)description>}sg;
        while ($enum =~ m{<enumvalue[^>]*>(.*?)</enumvalue>}sg) {
            my $value = $1;
            my ($valueName) = $value =~ m{<name>(.*?)</name>};
            my $own = '';
            $own .= text_of($1) while $value =~ m{<(?:brief|detailed)description>(.*?)</(?:brief|detailed)description>}sg;
            next if $own =~ /\S/ || $described =~ /\b\Q$valueName\E\b/;
            $problems{"$location:$line: enumerator $name\::$valueName is not documented"} = 1;
        }
    }
}

# By file, then line.
sub place {
    my ($problem) = @_;
    my ($file, $line) = $problem =~ /^(.*?):(\d+):/;
    return ($file // '', $line // 0);
}
my @sorted = sort {
    my ($fa, $la) = place($a);
    my ($fb, $lb) = place($b);
    $fa cmp $fb || $la <=> $lb || $a cmp $b
} keys %problems;
print "$_\n" for @sorted;
exit(%problems ? 1 : 0);
