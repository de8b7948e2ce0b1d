// Fuzzes Start's input checks with any four texts (the input split at zero bytes, as
// UTF-8). Property: the verdict is the one a plain reading of the five rules gives.

#include "core/inputchecks.h"
#include "text/numbers.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

// The rules as written: the first that fails gives its message.
std::optional<QString> plainReading(const zembrac::InputTexts& in)
{
    auto unfilled = [](const QString& text, const char* placeholder) {
        return text.size() == 0 || text == QString::fromUtf8(placeholder);
    };
    if (unfilled(in.account, "填投票活动的公众号"))
        return QString::fromUtf8("请先填写公众号");
    if (unfilled(in.address, "微信分享链接的网址"))
        return QString::fromUtf8("请先填写活动网址");
    if (in.address.indexOf(QLatin1String("http")) < 0)
        return QString::fromUtf8("活动网址以http开头");
    if (unfilled(in.option, "投票选项名称"))
        return QString::fromUtf8("请先填写投票对象名称");
    const double seconds = zembrac::leadingNumber(in.interval);
    if (in.interval.size() == 0 || !(seconds >= 1 && seconds <= 30))
        return QString::fromUtf8("投票间隔为1～30数字");
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> parts =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
            .split('\0');
    auto part = [&](qsizetype i) {
        return i < parts.size() ? QString::fromUtf8(parts[i]) : QString();
    };
    const zembrac::InputTexts inputs{part(0), part(1), part(2), part(3)};
    const zembrac::InputPlaceholders placeholders{QString::fromUtf8("填投票活动的公众号"),
                                                  QString::fromUtf8("微信分享链接的网址"),
                                                  QString::fromUtf8("投票选项名称")};
    if (zembrac::firstInputProblem(inputs, placeholders) != plainReading(inputs))
        std::abort();
    return 0;
}
