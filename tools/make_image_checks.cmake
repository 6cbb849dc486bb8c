# Makes the directory of the image checks afresh, so every run reads and
# writes its own pictures and none is left from an earlier one:
#   cmake -DSAMPLE=<samples/SampleLib> -DTARGET=<dir> -P make_image_checks.cmake
# SampleLib/images holds a copy of the sample's pictures; Broken/images one
# picture that cannot be read and one only in a format no converter reads.
file(REMOVE_RECURSE ${TARGET})
file(COPY ${SAMPLE}/images DESTINATION ${TARGET}/SampleLib)
file(WRITE ${TARGET}/Broken/images/Damaged.bmp "BM no bitmap")
file(WRITE ${TARGET}/Broken/images/Drawing.wmf "no metafile either")
