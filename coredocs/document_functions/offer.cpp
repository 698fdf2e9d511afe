#include "coredocs/document_functions/offer.h"

#include "common/functions.h"
#include "common/globals.h"
#include "coredocs/document_functions/costing.h"
#include "coredocs/document_functions/numbering.h"

void offer_document_functions(rt::Registry& registry) {
    // Both numbering functions draw from the one counter, so no two documents of any kind can
    // be handed the same number.
    offer(registry, fn::f_fph, [] { return numbering::next(SQLCA); });
    offer(registry, fn::f_fph_rq, [] { return numbering::next(SQLCA); });
    offer(registry, fn::f_cbj_info, [](const std::string& spmc) { return costing::unit_cost(SQLCA, spmc); });
    offer(registry, fn::f_cbj_ydjqpj, [](const std::string& spmc, const rt::Num& quantity, const rt::Num& price) {
        return costing::moving_average(SQLCA, spmc, quantity, price);
    });
}
