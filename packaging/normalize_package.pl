#!/usr/bin/perl
# Takes out of a package what depends on the one who built it, leaving the rest as it is:
#   .zip  the owner that the Unix extra field ("ux", 0x7875) of each entry records, in its
#         central directory record and in its local header, becomes user 0 and group 0
#         (the extra fields lie outside the compressed data and its CRC);
#   .deb  the mode of each ar member, which follows the builder's umask, becomes 0644.
use strict;
use warnings;

my ($path) = @ARGV or die "usage: $0 PACKAGE\n";
open(my $file, '+<:raw', $path) or die "$path: $!\n";
my $bytes = do { local $/; <$file> };

sub zip_owner_to_root {
  my ($at, $length) = @_;
  my $end = $at + $length;
  while ($at + 4 <= $end) {
    my ($id, $size) = unpack('v v', substr($bytes, $at, 4));
    if ($id == 0x7875) {
      my $uid_size = unpack('C', substr($bytes, $at + 5, 1));
      substr($bytes, $at + 6, $uid_size) = "\0" x $uid_size;
      my $gid_size = unpack('C', substr($bytes, $at + 6 + $uid_size, 1));
      substr($bytes, $at + 7 + $uid_size, $gid_size) = "\0" x $gid_size;
    }
    $at += 4 + $size;
  }
}

if ($path =~ /\.zip$/) {
  my $directory_end = rindex($bytes, "PK\x05\x06");
  die "$path: no end of central directory\n" if $directory_end < 0;
  my ($entries, $directory) = unpack('x10 v x4 V', substr($bytes, $directory_end, 22));
  my $at = $directory;
  for (1 .. $entries) {
    die "$path: broken central directory\n" unless substr($bytes, $at, 4) eq "PK\x01\x02";
    my ($name, $extra, $comment) = unpack('v v v', substr($bytes, $at + 28, 6));
    my $local = unpack('V', substr($bytes, $at + 42, 4));
    zip_owner_to_root($at + 46 + $name, $extra);
    die "$path: broken local header\n" unless substr($bytes, $local, 4) eq "PK\x03\x04";
    my ($local_name, $local_extra) = unpack('v v', substr($bytes, $local + 26, 4));
    zip_owner_to_root($local + 30 + $local_name, $local_extra);
    $at += 46 + $name + $extra + $comment;
  }
} elsif ($path =~ /\.deb$/) {
  # An ar archive: "!<arch>\n", then each member's 60-byte header (name 16, time 12, user 6,
  # group 6, mode 8, size 10, "`\n") and its data, padded to an even length.
  die "$path: no ar archive\n" unless substr($bytes, 0, 8) eq "!<arch>\n";
  my $at = 8;
  while ($at + 60 <= length $bytes) {
    die "$path: broken ar header\n" unless substr($bytes, $at + 58, 2) eq "`\n";
    substr($bytes, $at + 40, 8) = sprintf('%-8s', '100644');
    my $size = substr($bytes, $at + 48, 10) =~ s/ +$//r;
    $at += 60 + $size + ($size % 2);
  }
} else {
  die "$path: neither a .zip nor a .deb\n";
}

seek($file, 0, 0) or die "$path: $!\n";
print $file $bytes or die "$path: $!\n";
close($file) or die "$path: $!\n";
