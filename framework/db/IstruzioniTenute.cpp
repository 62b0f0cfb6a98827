#include "framework/db/IstruzioniTenute.h"

namespace warf {

namespace {

// The holder of an object's statements, one of its children: it goes, and
// its statements with it, when the object goes.
class Contenitore : public QObject {
public:
    explicit Contenitore(QObject* proprietario) : QObject(proprietario) { setObjectName(nome()); }
    static QString nome() { return QStringLiteral("warf_IstruzioniTenute"); }
    TIstruzioniPerTesto istruzioni;
};

} // namespace

TIstruzioniPerTesto& IstruzioniTenute(QObject& proprietario)
{
    for (QObject* figlio : proprietario.children())
        if (auto* c = dynamic_cast<Contenitore*>(figlio)) return c->istruzioni;
    return (new Contenitore(&proprietario))->istruzioni;
}

plat::Statement& IstruzioneTenuta(QObject& proprietario, plat::Database& db, plat::Transaction& tr, const QString& sql)
{
    return IstruzionePerTesto(IstruzioniTenute(proprietario), db, tr, sql);
}

} // namespace warf
