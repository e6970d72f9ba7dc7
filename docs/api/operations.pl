#!/usr/bin/env perl
# Doxygen's input filter for the library's sources (FILTER_PATTERNS in
# docs/api/Doxyfile). It passes a source through unchanged and documents
# what the source defines by the macros of core/private/, from the one
# table below, so that the standard operations of the ~45 generated types
# are documented once:
#
# - after the last line, one \fn block for each member that a line
#   FORMKERN_GROUP_OPERATIONS(Type), FORMKERN_TEXT_LEAF(Type), ... defines,
#   unless the source documents that member itself with a \fn block of the
#   same declaration (print the blocks with: docs/api/operations.pl FILE);
# - on the line itself, a /*!< */ comment for the definition of a limit
#   constant (m_minLength, m_maxLength, m_maxDigits, m_maxValue,
#   <list>_maxIndex) that has no documentation of its own.
#
# A type is named with the namespace of the source's last
# `using namespace Formkern::...;` before it (Formkern::Detail aside).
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
     . 'a list whose key is there is replaced.'],
    $writeJSON,
    ['void T::writeXML(QXmlStreamWriter &writer) const',
     'Writes the elements of the fields that have content onto \a writer, in schema order, '
     . 'inside the element its owner opened.'],
);

my @leaf = (
    valueOperations('no value, no alias',
        'this value and \a other hold equal values and aliases (compared as Qt 5 compares them), '
        . 'and for whole numbers the same DruckNull'),
    ['void T::readJSON(const QJsonObject &obj)',
     'Reads the value and the alias from \a obj, the object {"value": text, "alias": text} '
     . 'that writeJSON() writes; a missing key leaves what it holds as it is.'],
    $writeJSON,
    ['void T::writeXML(QXmlStreamWriter &writer) const',
     'Writes the alias as attribute "alias" and the value as toXMLString() gives it onto \a writer, '
     . 'inside the element its owner opened.'],
    ['const QVariant &T::getAlias() const',
     'Returns the alias: the host\'s own mark of the field, kept beside the value in JSON and XML.'],
    ['void T::setAlias(const QVariant &alias)', 'Sets the alias to \a alias; the value stays.'],
    ['bool T::isValueDefault() const', 'Returns \c true if the value, the alias aside, is the default one.'],
    ['QString T::toString() const', 'Returns the value as text, as JSON saves it.'],
);

# The leaves whose value and alias are their whole state; value: the type
# that getValue() returns.
sub valueLeaf {
    my ($value) = @_;
    return (
        ["const $value &T::getValue() const", 'Returns the value.'],
        ["void T::setValue(const $value &value)", 'Sets the value to \a value; the alias stays.'],
        ['QString T::toXMLString() const', 'Returns the value as the ELSTER document holds it.'],
        ['void T::fromString(const QString &text)',
         'Sets the value from \a text, as toString() writes it; text that does not read gives the default value.'],
    );
}

sub valueAndAlias {
    my ($value) = @_;
    return (["void T::setValue(const $value &value, const QVariant &alias)",
             'Sets the value to \a value and the alias to \a alias.']);
}

my %macros = (
    FORMKERN_GROUP_OPERATIONS => [@group, @groupContent],
    FORMKERN_GROUP_VALUE_OPERATIONS => [@group],
    FORMKERN_TEXT_LEAF => [@leaf, valueLeaf('QString'), valueAndAlias('QString')],
    FORMKERN_DATE_LEAF => [@leaf, valueLeaf('QDate'), valueAndAlias('QDate')],
    FORMKERN_IDNR_LEAF => [
        @leaf, valueLeaf('Formkern::SteuerIdNr'),
        ['void T::setValue(quint64 value)', 'Sets the identification number to \a value; the alias stays.'],
        ['void T::setValue(quint64 value, const QVariant &alias)',
         'Sets the identification number to \a value and the alias to \a alias.'],
    ],
    FORMKERN_INTEGER_LEAF => [
        @leaf,
        ['int T::getValue() const', 'Returns the value.'],
        ['bool T::isDruckNull() const',
         'Returns \c true if DruckNull (print zero) is set: a zero then counts as content and is written.'],
        ['void T::setValue(int value)', 'Sets the value to \a value; the alias and DruckNull stay.'],
        ['void T::setValue(int value, const QVariant &alias, bool druckNull)',
         'Sets the value to \a value, the alias to \a alias and DruckNull to \a druckNull.'],
        ['void T::setDruckNull(bool druckNull)', 'Sets DruckNull (print zero) to \a druckNull.'],
        ['QString T::toXMLString() const', 'Returns the value as the ELSTER document holds it.'],
        ['void T::fromString(const QString &text)',
         'Sets the value from \a text, as toString() writes it; text that does not read gives 0 and a warning.'],
    ],
    FORMKERN_ENUM_LEAF => [
        @leaf,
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
        ['QString T::toXMLString() const', 'Returns the ELSTER code of the value.'],
        ['void T::fromXMLString(const QString &text)',
         'Sets the value whose ELSTER code is \a text, else \c None.'],
    ],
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
my $namespace = '';
my @blocks;
my $previous = '';
for my $line (@lines) {
    my $original = $line;
    if ($line =~ /^\s*using\s+namespace\s+(Formkern(?:::\w+)*)\s*;/ && $1 ne 'Formkern::Detail') {
        $namespace = "$1::";
    } elsif ($line =~ /^\s*(FORMKERN_\w+)\s*\(\s*(\w+)/ && $macros{$1}) {
        my ($macro, $type) = ($1, $2);
        for my $member (@{ $macros{$macro} }) {
            my ($declaration, $text) = @$member;
            # The class's own name where it names a member, qualified.
            $declaration =~ s/\bT::/$namespace$type\::/g;
            $declaration =~ s/^(~?)T\(/$namespace$type\::$1$type(/;
            $declaration =~ s/\bT\b/$type/g;
            my $written = "\\fn $declaration";
            (my $flatWritten = $written) =~ s/\s+//g;
            next if index($flat, $flatWritten) >= 0;
            push @blocks, "/*!\n    $written\n    $text\n    $page\n*/\n";
        }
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
