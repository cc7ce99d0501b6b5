#!/usr/bin/perl
# Rewrites the owner that a zip records in the Unix extra field ("ux", 0x7875) of each entry,
# in its central directory record and in its local header, to user 0 and group 0: the zip of
# any builder then has the same bytes as root's. Nothing else in the file changes (the extra
# fields lie outside the compressed data and its CRC).
use strict;
use warnings;

my ($path) = @ARGV or die "usage: $0 ZIP\n";
open(my $file, '+<:raw', $path) or die "$path: $!\n";
my $zip = do { local $/; <$file> };

sub owner_to_root {
  my ($at, $length) = @_;
  my $end = $at + $length;
  while ($at + 4 <= $end) {
    my ($id, $size) = unpack('v v', substr($zip, $at, 4));
    if ($id == 0x7875) {
      my $uid_size = unpack('C', substr($zip, $at + 5, 1));
      substr($zip, $at + 6, $uid_size) = "\0" x $uid_size;
      my $gid_size = unpack('C', substr($zip, $at + 6 + $uid_size, 1));
      substr($zip, $at + 7 + $uid_size, $gid_size) = "\0" x $gid_size;
    }
    $at += 4 + $size;
  }
}

my $directory_end = rindex($zip, "PK\x05\x06");
die "$path: no end of central directory\n" if $directory_end < 0;
my ($entries, $directory) = unpack('x10 v x4 V', substr($zip, $directory_end, 22));
my $at = $directory;
for (1 .. $entries) {
  die "$path: broken central directory\n" unless substr($zip, $at, 4) eq "PK\x01\x02";
  my ($name, $extra, $comment) = unpack('v v v', substr($zip, $at + 28, 6));
  my $local = unpack('V', substr($zip, $at + 42, 4));
  owner_to_root($at + 46 + $name, $extra);
  die "$path: broken local header\n" unless substr($zip, $local, 4) eq "PK\x03\x04";
  my ($local_name, $local_extra) = unpack('v v', substr($zip, $local + 26, 4));
  owner_to_root($local + 30 + $local_name, $local_extra);
  $at += 46 + $name + $extra + $comment;
}

seek($file, 0, 0) or die "$path: $!\n";
print $file $zip or die "$path: $!\n";
close($file) or die "$path: $!\n";
