/*
 * Keeps one entry per shape, size, operation and editor, and turns the entries into a markdown
 * table. A key has three states: absent when nothing was recorded, empty when the case was left
 * out, and a mean otherwise. The lookup folds the first two into a null pointer, which the
 * formatting helpers turn into a dash or a blank cell, so the table asks the map itself to tell
 * them apart. Recording has to come before printing.
 */
#include "bench/ShapeFigures.h"

#include <QString>

#include "bench/WorksheetShapes.h"

namespace {

// The goals, which the table reports and nothing asserts.
constexpr double MostForTenTimesText = 12;
constexpr double MostOverBareEditor = 2;

QString Milliseconds(const double* ms)
{
    if (!ms)
        return QStringLiteral("–");
    // Decimals shrink as the value grows: 9.5 gives 9.50, 42.5 gives 42.5 and 250.2 gives 250.
    return QString::number(*ms, 'f', *ms < 10 ? 2 : *ms < 100 ? 1 : 0);
}

// `numerator / denominator`, marked when it exceeds `most`; blank when either is missing.
QString Ratio(const double* numerator, const double* denominator, double most)
{
    if (!numerator || !denominator || *denominator <= 0)
        return {};
    const double ratio = *numerator / *denominator;
    // The unrounded ratio is compared, so with a limit of 12 a ratio of 12.04 prints as 12.0 and
    // is still marked, while exactly 12 is not.
    return QString::number(ratio, 'f', ratio < 10 ? 2 : 1) + (ratio > most ? QStringLiteral(" ✗") : QString());
}

} // namespace

void TShapeFigures::record(const std::string& shape, std::int64_t size, TShapeOperation operation, TEditorKind editor,
                           double meanMs)
{
    // A second record for the same key replaces the first.
    meansMs[{shape, size, operation, editor}] = meanMs;
}

void TShapeFigures::recordLeftOut(const std::string& shape, std::int64_t size, TShapeOperation operation,
                                  TEditorKind editor)
{
    meansMs[{shape, size, operation, editor}] = std::nullopt;
}

const double* TShapeFigures::find(const std::string& shape, std::int64_t size, TShapeOperation operation,
                                  TEditorKind editor) const
{
    const auto found = meansMs.find({shape, size, operation, editor});
    // The pointer leads into the map's own entry, so it stays good while other keys are added, but
    // not once this case is recorded as left out.
    return found == meansMs.end() || !found->second ? nullptr : &*found->second;
}

void TShapeFigures::printTable(std::ostream& out) const
{
    out << "\n| shape | size | operation | window ms | large/small | bare ms | bare large/small | window/bare |\n"
           "|---|---:|---|---:|---:|---:|---:|---:|\n";
    for (const TWorksheetShape& shape : WorksheetShapes()) {
        // The index serves as both enumerator and name position, hence the matching order of the
        // two lists.
        for (int index = 0; index < int(std::size(ShapeOperationNames)); ++index) {
            const auto operation = static_cast<TShapeOperation>(index);
            const std::int64_t sizes[] = {shape.smallSize, shape.smallSize * 10};
            for (const std::int64_t size : sizes) {
                const double* window = find(shape.name, size, operation, TEditorKind::Window);
                const double* bare = find(shape.name, size, operation, TEditorKind::Bare);
                // A key that is present without a mean still gets its row.
                const bool leftOut = meansMs.contains({shape.name, size, operation, TEditorKind::Window}) && !window;
                if (!window && !bare && !leftOut)
                    continue;
                const bool large = size != shape.smallSize;
                const auto smaller = [&](TEditorKind editor) {
                    // Null on the small size's row leaves its growth cells blank.
                    return large ? find(shape.name, shape.smallSize, operation, editor) : nullptr;
                };
                // The last call fills %3 to %8 in one pass, so no inserted text is searched for
                // place markers.
                const QString row = QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 |\n")
                                        .arg(shape.name)
                                        .arg(size)
                                        .arg(ShapeOperationNames[index],
                                             leftOut ? QStringLiteral("left out") : Milliseconds(window),
                                             Ratio(window, smaller(TEditorKind::Window), MostForTenTimesText),
                                             bare ? Milliseconds(bare) : QString(),
                                             Ratio(bare, smaller(TEditorKind::Bare), MostForTenTimesText),
                                             Ratio(window, bare, MostOverBareEditor));
                out << row.toStdString();
            }
        }
    }
    out << "\n✗: ten times the text costs more than " << MostForTenTimesText << " times the time, or the window's"
        << " editor more than " << MostOverBareEditor << " times the bare one. Left out: too slow at the small size"
        << " to run at the large one.\n";
}
