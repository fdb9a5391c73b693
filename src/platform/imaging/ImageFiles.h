#pragma once
// Page images on disk and in memory: the pages of TIFF files (one or many
// pages; CCITT Group 4, LZW and the other compressions libtiff reads) and of
// the other formats QImageReader knows; a file's information read without
// decoding its pixels; greyscale and smooth resampling; one-bit Group 4 TIFF
// writing. Every call answers with a result code (ImagingErrors.h).
#include <QImage>
#include <QList>
#include <QString>
#include <functional>

namespace orv::imaging {

struct FileInfo {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int pageCount = 0;
    QString format;   // "TIFF" or the reader's format name
};

// The size and depth of one page (from 1; below 1 counts as 1) and the number
// of pages, read from the file's header only.
int ReadFileInfo(const QString& path, int page, FileInfo& info);

// Called with the percentage done; answering false abandons the work, which
// then ends with kEscape.
using Progress = std::function<bool(int percent)>;

// Decodes `count` pages from `firstPage` (from 1; below 1 counts as 1), or all
// the pages from it when count is -1. One-bit pages come as Format_Mono,
// greyscale as Format_Grayscale8, others as Format_RGB32 or ARGB32.
int LoadPages(const QString& path, int firstPage, int count, QList<QImage>& pages,
              const Progress& progress = {});

// The stamp stored with a TIFF file's first page (a reduced copy of it):
// 0, or kStampNotFound when the file has none, or another result code.
int ReadStamp(const QString& path, QImage& stamp);

// Writes the pages as a one-bit TIFF, CCITT Group 4 (compression 4), black on
// white (photometric min-is-white), one strip per page. Colour and grey pages
// are thresholded at the middle grey. The file is written whole or not at all.
int SaveG4(const QString& path, const QList<QImage>& pages);
// The same, with Group 4 compression or none.
int SaveBitonalTiff(const QString& path, const QList<QImage>& pages, bool g4);

// Puts a file written beside its place over the place (replacing what was
// there only now that the new one is complete); the beside file is removed
// when it cannot be. 0 or kWriteError.
int MoveInPlace(const QString& written, const QString& path);

// The image as 8-bit greyscale.
QImage ToGray8(const QImage& image);

// The image resampled to width × height with smoothing (an area average when
// a greyscale page is reduced). kInvalidSize when a side is below 1 or above
// 32767 or the result would not fit in memory.
int Resample(const QImage& image, qint64 width, qint64 height, QImage& out);

// The largest side a page may have.
inline constexpr qint64 kMaxSide = 32767;

}  // namespace orv::imaging
