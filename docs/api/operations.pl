#!/usr/bin/env perl
# SPDX-FileCopyrightText: 2026 The formkern authors
# SPDX-License-Identifier: LGPL-2.1-or-later
# Doxygen's input filter for the library's sources (FILTER_PATTERNS in
# docs/api/Doxyfile). It passes a source through unchanged and documents
# what the source defines by the macros of core/private/, and by the
# one-line forwarders beside them, from the tables below, so that the
# standard operations of the ~45 generated types, their QDebug operators and
# their walks are documented once:
#
# - after the last line, one \fn block for each member that a line
#   FORMKERN_GROUP_OPERATIONS(Type), FORMKERN_TEXT_LEAF(Type), ... defines,
#   for the operator<< that a line FORMKERN_DEBUG_LEAF(Type) or
#   FORMKERN_DEBUG_GROUP(Type) defines, and for a one-line definition of a
#   function of %functions over one type, such as
#   `void visitFields(const Type &g, FieldVisitor &v) { ... }`; unless the
#   source documents that member itself with a \fn block of the same
#   declaration, or (a forwarder) with a block right before its line (print
#   the blocks with: docs/api/operations.pl FILE);
# - on the line itself, a /*!< */ comment for the definition of a limit
#   constant (m_minLength, m_maxLength, m_maxDigits, m_maxValue,
#   <list>_maxIndex) that has no documentation of its own.
#
# A type is named with the namespace around its line (the source's
# `namespace Formkern { namespace EXML {` blocks, each closed by a line
# `} // namespace`), else with that of the source's last
# `using namespace Formkern::...;` before it; nothing is written for a line
# inside Formkern::Detail or an anonymous namespace. In the declarations of
# the tables, `T` is the type, `T::` its members, `N::` the namespace.
# The lines keep their numbers, so Doxygen's warnings point at the source.
use strict;
use warnings;

my $page = '\sa \ref operations';

# The operations of every value, groups and leaves, with the sentences of
# its construction and comparison; `T` is the type.
sub valueOperations {
    my ($constructed, $equal) = @_;
    return (
        ['T()', "Constructs a default value: $constructed."],
        ['T(const T &)', 'Constructs a copy of \a other.'],
        ['T &T::operator=(const T &)', 'Assigns \a other to this value and returns a reference to it.'],
        ['~T()', 'Destroys the value.'],
        ['bool T::operator==(const T &other) const', "Returns \\c true if $equal."],
        ['bool T::operator!=(const T &other) const',
         'Returns \c true if this value and \a other differ: the opposite of operator==().'],
        ['void T::clear()', 'Makes this a default value, as a newly constructed one is.'],
        ['bool T::isEmpty() const',
         'Returns \c true if this value equals a default one, aliases and DruckNull included; '
         . 'writeJSON() without \a withEmpty saves nothing of it.'],
        ['bool T::isEmptyXML() const',
         'Returns \c true if this value puts nothing into the ELSTER document: '
         . 'its owner then writes no element for it.'],
    );
}
my $writeJSON = ['void T::writeJSON(QJsonObject &obj, bool withEmpty) const',
                 'Writes this value into \a obj: only what differs from the defaults, '
                 . 'or with \a withEmpty the complete structure.'];

my @group = valueOperations('every field default, every list empty',
    'every field of this value equals the same field of \a other, list entries in order');
my @groupContent = (
    ['void T::readJSON(const QJsonObject &obj)',
     'Reads the fields from \a obj as writeJSON() writes them; a field whose key is missing stays as it is, '
     . 'a list whose key is there is replaced (entries beyond its limit are refused with SafeArray\'s warning).'],
    $writeJSON,
    ['void T::writeXML(QXmlStreamWriter &writer) const',
     'Writes the elements of the fields that have content onto \a writer, in schema order, '
     . 'inside the element its owner opened.'],
);

# The operations of every leaf; readValue: what readJSON() does with "value",
# writeValue: what writeJSON() writes of it.
sub leafOperations {
    my ($readValue, $writeValue) = @_;
    return (
        valueOperations('no value, no alias',
            'this value and \a other hold equal values and aliases (compared as Qt 5 compares them), '
            . 'and for whole numbers the same DruckNull'),
        ['void T::readJSON(const QJsonObject &obj)',
         'Reads the alias and the value from \a obj, the object {"value": text, "alias": text} '
         . "that writeJSON() writes: a missing \"alias\" leaves the alias as it is; $readValue; "
         . 'a value or alias that is not a JSON string reads as empty text.'],
        ['void T::writeJSON(QJsonObject &obj, bool withEmpty) const',
         'Writes the leaf\'s object into \a obj: the alias under "alias" when its text is not empty, '
         . "$writeValue; with \\a withEmpty both keys always."],
        ['void T::writeXML(QXmlStreamWriter &writer) const',
         'Writes the alias, when its text is not empty, as attribute "alias" and the value as toXMLString() '
         . 'gives it onto \a writer, inside the element its owner opened; characters that XML 1.0 cannot carry '
         . 'are left out.'],
        ['const QVariant &T::getAlias() const',
         'Returns the alias: the host\'s own mark of the field, kept beside the value in JSON and XML.'],
        ['void T::setAlias(const QVariant &alias)', 'Sets the alias to \a alias; the value stays.'],
        ['bool T::isValueDefault() const', 'Returns \c true if the value, the alias aside, is the default one.'],
        ['QString T::toString() const', 'Returns the value as text, as JSON saves it.'],
    );
}
my $writeValue = 'the value under "value" when there is something to print';
my $readValue = 'a missing "value" leaves the value as it is';

# The leaves whose value and alias are their whole state; value: the type
# that getValue() returns; unread: what text that does not read gives.
sub valueLeaf {
    my ($value, $unread) = @_;
    return (
        leafOperations($readValue, $writeValue),
        ["const $value &T::getValue() const", 'Returns the value.'],
        ["void T::setValue(const $value &value)", 'Sets the value to \a value; the alias stays.'],
        ['QString T::toXMLString() const', 'Returns the value as the ELSTER document holds it.'],
        ['void T::fromString(const QString &text)', "Sets the value from \\a text, as toString() writes it; $unread."],
    );
}

sub valueAndAlias {
    my ($value) = @_;
    return (["void T::setValue(const $value &value, const QVariant &alias)",
             'Sets the value to \a value and the alias to \a alias.']);
}

# The warning of a text that does not read, word for word.
sub unread {
    my ($default, $what) = @_;
    return "empty text gives $default, other text that does not read gives $default and the warning "
        . "`\"$what failed with\" \"text\"`";
}

# The one line of debug output, of a leaf and of a group.
my $debugLeaf = 'Writes \a value onto \a debug in one line, for logging: the type\'s name and, in parentheses, '
    . 'the value (the name of an enumeration\'s value; a zero to be printed followed by "(printed)") '
    . 'and the alias as alias="text"; the parentheses of a leaf at its default are empty.';
my $debugGroup = 'Writes \a value onto \a debug in one line, for logging: the type\'s name and, in parentheses, '
    . 'every leaf that is not at its default, in schema order, as its path below \a value '
    . '(list entries counted from 1: Betr[2]/Beg_Betr/E2910061), "=", and its value and alias '
    . 'as the operator of a leaf writes them.';

my %macros = (
    FORMKERN_GROUP_OPERATIONS => [@group, @groupContent],
    FORMKERN_GROUP_VALUE_OPERATIONS => [@group],
    FORMKERN_TEXT_LEAF => [valueLeaf('QString', 'every text reads'), valueAndAlias('QString')],
    FORMKERN_DATE_LEAF => [
        valueLeaf('QDate', unread('the null date', 'QDate::fromString()')), valueAndAlias('QDate')],
    FORMKERN_IDNR_LEAF => [
        valueLeaf('Formkern::SteuerIdNr', unread('0', 'QString::toULongLong()')),
        ['void T::setValue(quint64 value)', 'Sets the identification number to \a value; the alias stays.'],
        ['void T::setValue(quint64 value, const QVariant &alias)',
         'Sets the identification number to \a value and the alias to \a alias.'],
    ],
    FORMKERN_INTEGER_LEAF => [
        leafOperations('a missing "value" leaves the value and DruckNull as they are, a present one '
                . 'sets both, DruckNull on only when its text reads as 0',
            $writeValue . ' (a value other than 0, or DruckNull)'),
        ['int T::getValue() const', 'Returns the value.'],
        ['bool T::isDruckNull() const',
         'Returns \c true if DruckNull (print zero) is set: a zero then counts as content and is written.'],
        ['void T::setValue(int value)', 'Sets the value to \a value; the alias and DruckNull stay.'],
        ['void T::setValue(int value, const QVariant &alias, bool druckNull)',
         'Sets the value to \a value, the alias to \a alias and DruckNull to \a druckNull.'],
        ['void T::setDruckNull(bool druckNull)', 'Sets DruckNull (print zero) to \a druckNull.'],
        ['QString T::toXMLString() const', 'Returns the value as the ELSTER document holds it.'],
        ['void T::fromString(const QString &text)',
         'Sets the value from \a text, as toString() writes it; DruckNull stays; '
         . unread('0', 'QString::toInt()') . '.'],
    ],
    FORMKERN_ENUM_LEAF => [
        leafOperations('"value" sets the value as setValue(const QString &) reads it, '
                . 'a missing or unknown one \c None',
            'and the name of the value under "value" always, \c None included'),
        ['const Formkern::EnumType<Type> &T::getValue() const', 'Returns the value.'],
        ['void T::setValue(const Formkern::EnumType<Type> &value)', 'Sets the value to \a value; the alias stays.'],
        ['void T::setValue(const Formkern::EnumType<Type> &value, const QVariant &alias)',
         'Sets the value to \a value and the alias to \a alias.'],
        ['void T::setValue(const QString &text)',
         'Sets the value named \a text, else the value of the number \a text if it has a name, else \c None.'],
        ['void T::setValue(const QString &text, const QVariant &alias)',
         'Sets the value as setValue(const QString &) does, and the alias to \a alias.'],
        ['void T::setValue(int number)', 'Sets the value \a number if it has a name, else \c None.'],
        ['void T::setValue(int number, const QVariant &alias)',
         'Sets the value as setValue(int) does, and the alias to \a alias.'],
        ['QString T::toXMLString() const',
         'Returns the ELSTER code of the value; for a value without one, a null string and the warning '
         . '`"unsupported type."`.'],
        ['void T::fromXMLString(const QString &text)',
         'Sets the value whose ELSTER code is \a text, in any case; else the value that '
         . 'setValue(const QString &) reads from \a text; else \c None.'],
    ],
    FORMKERN_DEBUG_LEAF => [['QDebug N::operator<<(QDebug debug, const T &value)', $debugLeaf, '']],
    FORMKERN_DEBUG_GROUP => [['QDebug N::operator<<(QDebug debug, const T &value)', $debugGroup, '']],
    FORMKERN_DIFFERENCES => [[
        'QVector<Difference> N::differences(const T &before, const T &after, const QVector<PathStep> &at, '
        . 'EntryMatching matching)',
        'Returns every change from \a before to \a after, in tree order, as '
        . 'differences(const E34a_CType &, const E34a_CType &, EntryMatching) gives them for the form; '
        . 'the paths start with \a at (with the default, empty \a at, at the group\'s own fields).',
        '\sa Difference',
    ]],
);

# Free functions defined for many types in one line each, over their first
# parameter, `const Type &name`.
my %functions = (
    visitFields => [[
        'void N::visitFields(const T &group, FieldVisitor &visitor)',
        'Walks the fields of the group in schema order with the visitor, down to every leaf: '
        . 'a group field, and each entry of a list, between FieldVisitor::enterGroup() and leaveGroup(); '
        . 'a list between enterList() and leaveList(), also an empty one; '
        . 'a leaf through the visit function of its layout. The group itself is not announced.',
        '\sa FieldVisitor',
    ]],
);

my %constants = (
    m_minLength => 'The fewest characters the schema allows the text.',
    m_maxLength => 'The most characters the schema allows the text (for a number: its digits).',
    m_maxDigits => 'The most digits the schema allows the number.',
    m_maxValue  => 'The greatest value the schema allows.',
    maxIndex    => 'The most entries the schema allows the list; SafeArray refuses more.',
);

my @lines = <>;
my $source = join('', @lines);
(my $flat = $source) =~ s/\s+//g;
my $using = '';
my @scope;
my @blocks;
my $previous = '';

# The blocks of the members of `entries` for `type`, in `namespace`.
sub document {
    my ($entries, $namespace, $type) = @_;
    for my $member (@$entries) {
        my ($declaration, $text, $see) = @$member;
        $see = $page unless defined $see;
        # The class's own name where it names a member, qualified.
        $declaration =~ s/\bT::/$namespace$type\::/g;
        $declaration =~ s/\bN::/$namespace/g;
        $declaration =~ s/^(~?)T\(/$namespace$type\::$1$type(/;
        $declaration =~ s/\bT\b/$type/g;
        my $written = "\\fn $declaration";
        (my $flatWritten = $written) =~ s/\s+//g;
        next if index($flat, $flatWritten) >= 0;
        push @blocks, "/*!\n    $written\n    $text\n" . ($see ne '' ? "    $see\n" : '') . "*/\n";
    }
}

for my $line (@lines) {
    my $original = $line;
    my $namespace = @scope ? join('', map { "$_\::" } @scope) : $using;
    my $public = !grep { $_ eq '' || /\bDetail\b/ } @scope;
    if ($line =~ /^\s*namespace\s+((?:\w|::)*)\s*\{\s*(?:\/\/.*)?$/) {
        push @scope, $1;
    } elsif ($line =~ m{^\s*\}\s*//\s*namespace\b}) {
        pop @scope;
    } elsif ($line =~ /^\s*using\s+namespace\s+(Formkern(?:::\w+)*)\s*;/ && $1 ne 'Formkern::Detail') {
        $using = "$1::";
    } elsif ($public && $line =~ /^\s*(FORMKERN_\w+)\s*\(\s*(\w+)/ && $macros{$1}) {
        document($macros{$1}, $namespace, $2);
    } elsif ($public && $line =~ /^\s*[\w:<>]+\s+(\w+)\s*\(\s*const\s+(\w+)\s*&[^)]*\)\s*(?:const\s*)?\{.*\}\s*$/
        && $functions{$1} && $previous !~ m{\*/\s*$}) {
        document($functions{$1}, $namespace, $2);
    } elsif ($line =~ /^\s*const\s+(?:unsigned\s+)?int\s+\w+::(\w+)\s*;\s*$/
        && $line !~ m{/[/*]!} && $previous !~ m{\*/\s*$}) {
        my $name = $1 =~ /_maxIndex$/ ? 'maxIndex' : $1;
        if ($constants{$name}) {
            chomp $line;
            $line .= " /*!< $constants{$name} */\n";
        }
    }
    $previous = $original if $original =~ /\S/;
}
print @lines;
print "\n", @blocks if @blocks;
